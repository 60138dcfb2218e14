#pragma once
// The car resources "Cars/0" to "Cars/9" and the target markers "Misc/BlueTarget" and
// "Misc/RedTarget".

namespace engine {
class ResourceRegistry;
}

namespace content {

void RegisterCars(engine::ResourceRegistry& registry);

}  // namespace content
