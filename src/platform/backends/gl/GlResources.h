#pragma once
// GPU copies of meshes and textures, keyed on their run-unique ids and uploaded again when their
// revision changes; copies whose source is gone are freed now and then. Shader programs.

#include "platform/backends/gl/GlApi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Texture.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = 0;
  std::weak_ptr<const Mesh> source;
};

struct GpuTexture {
  GLuint texture = 0;
  std::uint64_t revision = 0;
  bool smooth = true, repeat = false, blendMipLevels = true;
  std::weak_ptr<const Texture> source;
};

class GlResources {
 public:
  GlResources() = default;
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  // A copy of the texture resampled on the processor to `width` x `height`, for drawing it at
  // that size with the nearest filter (SpriteScaler.h); 0 when more than a few new sizes were
  // asked for since the last StartFrame (something changes size every frame: draw it as it is).
  GLuint ScaledTextureFor(const std::shared_ptr<Texture>& texture, int width, int height);
  void StartFrame() { newScaled_ = 0; }
  // Frees the copies whose meshes and textures no longer exist, and the resampled copies not
  // used since the last collection.
  void Collect();
  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  struct Scaled {
    GLuint texture = 0;
    std::uint64_t revision = 0;
    bool used = false;
    std::weak_ptr<const Texture> source;
  };
  std::map<std::tuple<std::uint64_t, int, int>, Scaled> scaled_;  // by texture id and size
  int newScaled_ = 0;
};

// Compiles a program from GLSL ES 3.0-compatible bodies (the version line is added here).
// Aborts with the compiler's log on failure: shaders are part of the program, not input.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, const std::string& defines = {});
// Uploads an RGBA image (rows from the top) as a texture with v = 0 at its bottom row.
void UploadImage(GLuint texture, const Image& image, bool smooth, bool repeat, bool blendMipLevels = true);

}  // namespace engine::gl
