// Writes every picture the content draws to PNG files, for looking at them:
//   content_pictures OUT_DIR
// gives OUT_DIR/TrackThumbnails_0.png .. _7, Avatars_0.png .. _19 and UI_Lock.png and the other
// sprites, encoded by the PNG back end (no window or renderer needed).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/Content.h"
#include "platform/backends/png/PngEncoder.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Image.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/render/Texture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: content_pictures OUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  engine::Engine engine(1);
  content::RegisterAll(engine);
  for (const std::string& path : content::ImagePaths()) {
    auto texture = engine::Texture::Load(path);  // an image, or a sprite drawn now
    std::string name = path;
    for (char& c : name)
      if (c == '/') c = '_';
    std::ofstream file(dir / (name + ".png"), std::ios::binary);
    std::vector<std::uint8_t> png = engine::png::Encode(texture->image());
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
      std::fprintf(stderr, "content_pictures: cannot write %s\n", (dir / (name + ".png")).c_str());
      return 1;
    }
  }
  std::printf("%zu pictures written to %s\n", content::ImagePaths().size(), dir.c_str());
  return 0;
}
