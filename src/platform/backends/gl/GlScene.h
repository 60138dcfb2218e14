#pragma once
// The 3D part of a frame: for every active camera in depth order, opaque meshes nearest first,
// blob shadows, the sky behind them and transparent meshes back to front. Meshes outside a
// camera's view are skipped.

#include "platform/backends/gl/GlApi.h"

#include <optional>
#include <vector>

#include "platform/backends/gl/FragmentCounter.h"
#include "platform/backends/gl/FrameKey.h"
#include "platform/backends/gl/GlResources.h"
#include "platform/backends/gl/RegionRedraw.h"
#include "platform/engine/render/RenderWorld.h"

namespace engine {
class Camera;
struct Material;
}  // namespace engine

namespace engine::gl {

class GlScene {
 public:
  GlScene(GlResources& resources, FragmentCounter& counter);
  ~GlScene();
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;

  // Works out what every camera sees this frame and writes it into `key`; draws nothing. With
  // `pieces`, what the meshes and shadows draw goes there instead, the rest in `key`.
  void Prepare(int screenWidth, int screenHeight, FrameKey& key, FrameKey* pieces = nullptr);
  // Draws what the last Prepare found; with a clip, only inside that window box.
  void Render(int screenWidth, int screenHeight, RenderStats& stats);
  void SetClip(std::optional<ScreenBox> clip) { clip_ = clip; }
  // Lays the opaque scene's depth down first and shades it in a second pass (for measuring
  // which of the two orders a renderer prefers; off by default).
  void SetDepthPrePass(bool on) { prePass_ = on; }

 private:
  struct LitProgram {
    GLuint id = 0;
    GLint model, viewProj, cameraPos, color, emissive, unlit, uvScale, lightDir, lightColor, ambient, fog,
        fogColor, texture;
  };
  struct Item {
    const GpuMesh* mesh;
    const Material* material;
    const Matrix4* model;
    float distance;
  };

  // One camera's share of the frame.
  struct View {
    const Camera* camera = nullptr;
    Rect px;
    float aspect = 1.f;
    Matrix4 viewProj;
    Vector3 eye;
    std::vector<Item> opaque, transparent;
  };

  void TakeLight();
  void CollectItems(View& view);
  void AddToKey(const View& view, FrameKey& key, FrameKey& pieces) const;
  void Scissor(const Rect& px) const;
  bool FirstViewFills(int screenWidth, int screenHeight) const;
  void DrawView(View& view, int screenWidth, int screenHeight, RenderStats& stats);
  void BuildShadows();
  template <class It>
  void DrawItems(It first, It last, const Matrix4& viewProj, Vector3 cameraPos, RenderStats& stats,
                 bool transparent);
  void DrawOpaque(const View& view, RenderStats& stats);
  DrawCategory CategoryOf(const Item& item, bool transparent) const;
  void DrawShadows(const Matrix4& viewProj, RenderStats& stats);
  void DrawSky(const Camera& camera, float aspect, bool clearedToHorizon, RenderStats& stats);
  void UseLit(bool textured, const Matrix4& viewProj, Vector3 cameraPos);

  GlResources& resources_;
  FragmentCounter& counter_;
  bool prePass_ = false;
  std::optional<ScreenBox> clip_;
  LitProgram lit_[2];  // plain, textured
  GLuint skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0;
  std::vector<float> skyVerts_;
  GLuint shadowProgram_ = 0, shadowVao_ = 0, shadowVbo_ = 0;
  GLint shadowViewProj_ = -1;
  std::vector<View> views_;  // kept between frames for their capacity
  std::size_t viewCount_ = 0;
  std::vector<float> shadowVerts_;
  std::vector<Camera*> cameras_;
  Matrix4 identity_;
  // The light of this frame, in the shader's terms.
  Vector3 lightDir_, lightColor_, ambient_, fogColor_, skyTop_3, skyHorizon_3;
  Vector2 fog_;
};

}  // namespace engine::gl
