// One engine is one run: what the engine and its parts keep for a run (the render and UI
// registries, the texture cache) is its own, and the next engine starts from nothing.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRegistry.h"
#include "support/HeadlessWorld.h"

using engine::RenderWorld;
using engine::SceneObject;

namespace {

struct Counted {
  Counted() { ++made; }
  ~Counted() { ++gone; }
  int value = 0;
  static inline int made = 0, gone = 0;
};

TEST(RunState, IsMadeOnFirstUseOncePerEngineAndGoesWithIt) {
  Counted::made = Counted::gone = 0;
  {
    engine::Engine e;
    e.RunState<Counted>().value = 7;
    EXPECT_EQ(e.RunState<Counted>().value, 7);
    EXPECT_EQ(Counted::made, 1);
  }
  EXPECT_EQ(Counted::gone, 1);
  engine::Engine next;
  EXPECT_EQ(next.RunState<Counted>().value, 0);
}

// An image shared by both runs, as a picture built once for the process would be.
std::shared_ptr<engine::Image> SharedImage() {
  static auto image = std::make_shared<engine::Image>(2, 2, engine::Color::White());
  return image;
}

struct RunSeen {
  std::uint64_t textureId = 0;
  std::uint64_t staticRevision = 0;
};

// Registers a canvas and a merged static renderer, and wraps the shared image.
RunSeen OneRun(testing_support::HeadlessWorld& w) {
  w.engine.resources().RegisterAsset<engine::Image>("Pictures/Red", [] { return SharedImage(); });
  auto texture = engine::Texture::Load("Pictures/Red");
  EXPECT_EQ(engine::Texture::Load("Pictures/Red"), texture) << "one wrapper per image within a run";
  SceneObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
  auto* piece = SceneObject::Create("Piece")->AddComponent<engine::MeshRenderer>(
      engine::Mesh::Create(engine::meshes::Box()), engine::Material::Create({1, 0, 0}));
  piece->isStatic = true;
  w.Frames(1);
  RenderWorld::RebuildStaticBatches();
  RenderWorld::stats().drawCalls = 12;
  return {texture->id(), RenderWorld::staticRevision()};
}

TEST(RunState, TwoEnginesOneAfterTheOtherShareNoRegistryOrCache) {
  RunSeen first, second;
  {
    testing_support::HeadlessWorld w;
    first = OneRun(w);
    EXPECT_EQ(engine::ui::UiRegistry::canvases().size(), 1u);
    EXPECT_EQ(RenderWorld::staticBatches().size(), 1u);
  }
  {
    testing_support::HeadlessWorld w;
    EXPECT_TRUE(engine::ui::UiRegistry::canvases().empty());
    EXPECT_TRUE(RenderWorld::renderers().empty());
    EXPECT_TRUE(RenderWorld::staticBatches().empty()) << "the last run's merged scenery is not drawn";
    EXPECT_EQ(RenderWorld::staticRevision(), 0u);
    EXPECT_EQ(RenderWorld::stats().drawCalls, 0);
    second = OneRun(w);
  }
  EXPECT_NE(second.textureId, first.textureId) << "the same image gets a new wrapper in a new run";
  EXPECT_EQ(second.staticRevision, first.staticRevision);
}

}  // namespace
