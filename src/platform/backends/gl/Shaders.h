#pragma once
// Shader bodies, inside the GLSL ES 3.0 subset (GlResources adds the version line). Lighting and
// fog are worked out per vertex so the per-pixel work stays small on software renderers.

namespace engine::gl::shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uUnlit;
uniform vec2 uUvScale;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
uniform vec3 uFogColor;
// Fog is folded in here: the pixel is vColor * texel + vFogAdd, or just vColor untextured.
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vFogAdd;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(uModel) * aNormal);
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
  vec3 lit = aColor.rgb * uColor.rgb * light + uEmissive;
  float fog = clamp((distance(world.xyz, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
#ifdef TEXTURED
  vColor = vec4(lit * (1.0 - fog), aColor.a * uColor.a);
  vFogAdd = uFogColor * fog;
  vUv = aUv * uUvScale;
#else
  vColor = vec4(mix(lit, uFogColor, fog), aColor.a * uColor.a);
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision mediump float;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vFogAdd;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(vColor.rgb * t.rgb + vFogAdd * t.a, vColor.a * t.a);
#else
  fragColor = vColor;
#endif
}
)";

// The sky: horizontal bands across the screen at the far plane, coloured per vertex on the CPU
// from the view ray of each band's edge, so the per-pixel work is a plain copy.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aUvAlpha;
uniform mat4 uViewProj;
out vec3 vUvAlpha;
void main() {
  vUvAlpha = aUvAlpha;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
precision mediump float;
in vec3 vUvAlpha;
out vec4 fragColor;
void main() {
  float r = length(vUvAlpha.xy * 2.0 - 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, (1.0 - smoothstep(0.35, 1.0, r)) * vUvAlpha.z);
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Plain rectangles: the vertex colour alone. On a software renderer a texture fetch is most of a
// fragment's cost, and the menu's bars, plates and panels cover a good part of the screen.
inline constexpr const char* kUiPlainFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace engine::gl::shaders
