#pragma once
// The pictures and sounds the game loads by path, registered as assets made on first use:
// "TrackThumbnails/0".."7", "Avatars/0".."19" and the "UI/..." sprites (engine::Texture, deferred:
// drawn when a renderer first needs their pixels), and
// "Sounds/click" and "Sounds/nos" (engine::SoundClip, named "click" and "nos"), and the race's
// clips "Sounds/Race/engine0".."engine9", "squeal", "scrape", "roar", "thump", "beep", "go",
// "fanfare" and "sting" (named after their last part).

#include <string>
#include <vector>

namespace engine {
class ResourceRegistry;
}

namespace content {

void RegisterAssets(engine::ResourceRegistry& registry);

// Every picture path (engine::Texture::Load) and every sound path registered.
std::vector<std::string> ImagePaths();
std::vector<std::string> SoundPaths();

}  // namespace content
