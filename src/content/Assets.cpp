#include "content/Assets.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "content/art/Avatars.h"
#include "content/art/Sprites.h"
#include "content/art/Thumbnails.h"
#include "content/audio/EngineSounds.h"
#include "content/audio/RaceClips.h"
#include "content/audio/Sounds.h"
#include "content/audio/SynthTools.h"
#include "content/tracks/TrackDef.h"
#include "data/ResourceNames.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Image.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/render/Texture.h"

namespace content {

namespace {
using engine::SoundClip;
using engine::Texture;

// The sound clips are made from code alone and never change once made, so every engine of a
// process (each race of a benchmark, each world of a test run) shares the first one made, rather
// than synthesising the race's clips again for every race. They are deferred (their length known,
// their samples made when first played where it is heard or recorded): a headless race that
// records nothing never makes them.
std::function<std::shared_ptr<SoundClip>()> OncePerProcess(const std::string& path, std::string name,
                                                           std::size_t frames,
                                                           std::function<SoundClip()> make) {
  return [path, name = std::move(name), frames, make = std::move(make)] {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SoundClip>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<SoundClip>& clip = made[path];
    if (!clip) clip = SoundClip::Deferred(name, synth::kRate, frames, [make] { return make().samples; });
    return clip;
  };
}
}  // namespace

void RegisterAssets(engine::ResourceRegistry& registry) {
  // The pictures are textures drawn when first drawn on screen: their sizes lay the UI out, their
  // pixels are needed only by a renderer (a headless race draws none of them).
  for (int n = 0; n < kTrackCount; ++n)
    registry.RegisterAsset<Texture>(game::TrackThumbnailName(n), [n] {
      return Texture::Deferred(kThumbnailWidth, kThumbnailHeight, [n] {
        const TrackDef& track = Tracks()[static_cast<std::size_t>(n)];
        return TrackThumbnail(track, CentreLine::Build(track));
      });
    });
  for (int id = 0; id < kAvatarCount; ++id)
    registry.RegisterAsset<Texture>(game::AvatarPictureName(id), [id] {
      return Texture::Deferred(kAvatarSize, kAvatarSize, [id] { return AvatarImage(id); });
    });
  for (const SpriteDef& def : Sprites())
    registry.RegisterAsset<Texture>(def.path, [&def] {
      return Texture::Deferred(def.width, def.height, [&def] { return SpriteImage(def); });
    });
  registry.RegisterAsset<SoundClip>("Sounds/click", [] { return std::make_shared<SoundClip>(ClickSound()); });
  registry.RegisterAsset<SoundClip>("Sounds/nos", [] { return std::make_shared<SoundClip>(NosSound()); });
  for (int id = 0; id < kEngineModels; ++id) {
    const std::string path = "Sounds/Race/engine" + std::to_string(id);
    registry.RegisterAsset<SoundClip>(path,
                                      OncePerProcess(path, "engine" + std::to_string(id), EngineSoundFrames(),
                                                     [id] { return EngineSound(id); }));
  }
  const std::pair<const char*, SoundClip (*)()> race[] = {
      {"squeal", SquealSound}, {"scrape", ScrapeSound}, {"roar", RoarSound},       {"thump", ThumpSound},
      {"beep", BeepSound},     {"go", GoSound},         {"fanfare", FanfareSound}, {"sting", StingSound}};
  for (const auto& entry : race) {
    SoundClip (*make)() = entry.second;  // a named copy: clang before 16 cannot capture a binding
    const std::string path = std::string("Sounds/Race/") + entry.first;
    registry.RegisterAsset<SoundClip>(path,
                                      OncePerProcess(path, entry.first, RaceClipFrames(entry.first), make));
  }

  registry.RegisterAsset<SoundClip>("Sounds/refuse",
                                    [] { return std::make_shared<SoundClip>(RefuseSound()); });
}

// Repeats the image loops of RegisterAssets instead of asking the registry, so a new group of
// pictures has to be added in both.
std::vector<std::string> ImagePaths() {
  std::vector<std::string> out;
  for (int n = 0; n < kTrackCount; ++n) out.push_back(game::TrackThumbnailName(n));
  for (int id = 0; id < kAvatarCount; ++id) out.push_back(game::AvatarPictureName(id));
  for (const SpriteDef& def : Sprites()) out.push_back(def.path);
  return out;
}

// CreateSurvivors loads these in order into SFXManager's listOfSounds, so reordering them changes
// the order there.
std::vector<std::string> SoundPaths() {
  return {"Sounds/click", "Sounds/nos", "Sounds/refuse"};
}

}  // namespace content
