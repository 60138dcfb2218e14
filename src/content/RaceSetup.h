#pragma once
// The shared race set-up "Misc/Race" that every track's RaceLoader clones in: the objects
// "RaceManager" (the race controller) and "RaceUI" (the race display).

namespace engine {
class ResourceRegistry;
}

namespace content {

void RegisterRaceSetup(engine::ResourceRegistry& registry);

}  // namespace content
