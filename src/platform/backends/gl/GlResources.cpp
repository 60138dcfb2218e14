/*
 * Mirrors engine meshes and images as GL objects. A request looks its source up by id, and an
 * outdated entry is uploaded again before it is handed back. Entries hold only weak pointers, so a
 * mirror does not prolong its source's life, and a later collection deletes the GL objects of
 * sources that are gone. Resampled copies also have a per-frame allowance and must be asked for
 * between collections to survive. The free functions build shader programs and fill textures. The
 * GL context must be current throughout.
 */
#include "platform/backends/gl/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backends/gl/SpriteScaler.h"

namespace engine::gl {

GlResources::~GlResources() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
  for (auto& [key, t] : scaled_) glDeleteTextures(1, &t.texture);
}

// GlScene keeps the returned address in its draw lists. Growth of an unordered_map leaves such
// references valid, but erasing the entry in Collect does not.
const GpuMesh& GlResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh->id()];
  if (g.revision == mesh->revision()) return g;
  // The vertex array remembers the attribute layout and the index buffer, so both are set up once
  // and later revisions replace only the buffer contents.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  } else {
    glBindVertexArray(g.vao);
    // Binding the vertex array brings back the index buffer but not GL_ARRAY_BUFFER; without this
    // line the vertices would go into whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  const MeshData& d = mesh->data();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
               d.indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding elsewhere is not recorded in this mesh's vertex
  // array.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(d.indices.size());
  g.revision = mesh->revision();
  g.source = mesh;
  return g;
}

GLuint GlResources::TextureFor(const std::shared_ptr<Texture>& texture) {
  GpuTexture& g = textures_[texture->id()];
  // Filter and wrap modes are stored in the texture object, so changing one makes the copy
  // outdated just as a new revision does.
  if (g.texture && g.revision == texture->revision() && g.smooth == texture->smooth &&
      g.repeat == texture->repeat && g.blendMipLevels == texture->blendMipLevels)
    return g.texture;
  if (!g.texture) glGenTextures(1, &g.texture);
  UploadImage(g.texture, texture->image(), texture->smooth, texture->repeat, texture->blendMipLevels);
  g.revision = texture->revision();
  g.smooth = texture->smooth;
  g.repeat = texture->repeat;
  g.blendMipLevels = texture->blendMipLevels;
  g.source = texture;
  return g.texture;
}

GLuint GlResources::ScaledTextureFor(const std::shared_ptr<Texture>& texture, int width, int height) {
  // A handful of new sizes a frame covers a panel opening; more means something is resizing.
  constexpr int kNewSizesAFrame = 16;
  auto [it, added] = scaled_.try_emplace({texture->id(), width, height});
  Scaled& s = it->second;
  if (!added && s.revision == texture->revision()) {
    s.used = true;
    return s.texture;
  }
  // The allowance counts new sizes and refreshed revisions alike: after 16 uploads since
  // StartFrame, the 17th gets 0.
  if (newScaled_ >= kNewSizesAFrame) {
    // Only an entry made by this call is dropped, as it has no texture yet; an older one keeps its
    // texture for a later frame.
    if (added) scaled_.erase(it);
    return 0;
  }
  ++newScaled_;
  if (!s.texture) glGenTextures(1, &s.texture);
  UploadImage(s.texture, ResampleImage(texture->image(), width, height), false, false);
  s.revision = texture->revision();
  s.used = true;
  s.source = texture;
  return s.texture;
}

void GlResources::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    // A resampled copy outlives one collection after its last use: the first clears the mark, the
    // next frees it unless ScaledTextureFor set it again.
    if (it->second.source.expired() || !it->second.used) {
      glDeleteTextures(1, &it->second.texture);
      it = scaled_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    // The source is printed too, because the log refers to the assembled text with header and
    // defines.
    std::fprintf(stderr, "renderer: shader does not compile:\n%s\n%s\n", log, source.c_str());
    std::abort();
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, const std::string& defines) {
  // Desktop GL 3.3 core, or GLSL ES 3.00 in the browser; the bodies are the same.
  std::string head = kShaderHeader + defines;
  // Defines precede the body so they can switch parts of it: GlScene builds its plain and TEXTURED
  // programs from one pair of bodies.
  GLuint vs = Compile(GL_VERTEX_SHADER, head + vertexBody);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentBody);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked here; GL frees it when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    std::fprintf(stderr, "renderer: shader program does not link:\n%s\n", log);
    std::abort();
  }
  return p;
}

void UploadImage(GLuint texture, const Image& image, bool smooth, bool repeat, bool blendMipLevels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  int w = image.width > 0 ? image.width : 1, h = image.height > 0 ? image.height : 1;
  std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w) * h * 4, 255);
  // Missing or too little pixel data leaves the texture opaque white. Otherwise rows are reversed:
  // with h = 4, row 0 is taken from source row 3.
  if (image.width > 0 && image.height > 0 && image.rgba.size() >= flipped.size())
    for (int y = 0; y < h; ++y)
      std::copy_n(&image.rgba[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<std::size_t>(w) * 4,
                  &flipped[static_cast<std::size_t>(y) * w * 4]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // Must follow the upload, since the smaller levels are computed from level 0.
  glGenerateMipmap(GL_TEXTURE_2D);
  const GLint minify = !smooth          ? GL_NEAREST
                       : blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR
                                        : GL_LINEAR_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine::gl
