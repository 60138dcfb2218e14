/*
 * Measures fill cost with one quad that covers clip space, drawn by a flat or a textured program
 * over a shared vertex shader. The constructor builds the GL objects that Draw reuses, so it, Draw
 * and the destructor need the same GL context current. Draw sets the state it depends on, clears,
 * then picks the program by pattern.
 */
#include "platform/backends/gl/FillTest.h"

namespace engine::gl {

namespace {

// Positions run from -1 to 1, so vUv.x spans -21 to 21: 42 repeats, or 1280 / 42 = about 30 pixels
// each.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  // About 30 pixels a repeat at 1280 wide: the ground's texture a few car lengths ahead.
  vUv = aPosition * vec2(21.0, 12.0);
  gl_Position = vec4(aPosition, 0.5, 1.0);
}
)";

constexpr const char* kFlat = R"(
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = vec4(0.35, 0.55, 0.3, 1.0);
}
)";

constexpr const char* kTextured = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv);
}
)";

}  // namespace

FillTest::FillTest(GlResources& resources) : resources_(resources) {
  flat_ = BuildProgram(kVertex, kFlat);
  textured_ = BuildProgram(kVertex, kTextured);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

FillTest::~FillTest() {
  glDeleteProgram(flat_);
  glDeleteProgram(textured_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

void FillTest::Draw(FillPattern pattern, int w, int h, const std::shared_ptr<Texture>& texture) {
  glViewport(0, 0, w, h);
  // A scissor box or a closed depth mask left by earlier drawing would limit the clear below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (pattern == FillPattern::Empty) return;
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Without a texture, a textured pattern falls back to the flat program.
  if (pattern != FillPattern::Flat && texture) {
    glUseProgram(textured_);
    glUniform1i(glGetUniformLocation(textured_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(texture));
    // The filter is stored in the texture object, so it is set again at each draw to follow the
    // pattern.
    const GLint filter = pattern == FillPattern::Textured     ? GL_LINEAR_MIPMAP_LINEAR
                         : pattern == FillPattern::NearestMip ? GL_LINEAR_MIPMAP_NEAREST
                                                              : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  } else {
    glUseProgram(flat_);
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
