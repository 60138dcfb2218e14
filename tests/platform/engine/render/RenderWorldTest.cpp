// What the renderer is given: enabled components only, static scenery merged by material, and
// cameras that project the way the screen shows them.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/render/RenderWorld.h"
#include "support/HeadlessWorld.h"

using engine::MeshRenderer;
using engine::RenderWorld;
using engine::SceneObject;
using engine::Vector3;

namespace {

TEST(RenderWorldTest, StaticSceneryIsMergedByMaterial) {
  testing_support::HeadlessWorld world;
  auto box = engine::Mesh::Create(engine::meshes::Box());
  std::shared_ptr<engine::Material> materials[3] = {engine::Material::Create({1, 0, 0}),
                                                    engine::Material::Create({0, 1, 0}),
                                                    engine::Material::Create({0, 0, 1})};
  // A track of 1500 pieces in three materials, and one moving car.
  std::vector<MeshRenderer*> pieces;
  // i % 3 gives each material 500 pieces, and the positions run only from x = 0 to 149.9. Three
  // batches therefore also mean that neither size nor area split a material here.
  for (int i = 0; i < 1500; ++i) {
    SceneObject* o = SceneObject::Create("Piece");
    o->transform().SetPosition({i * 0.1f, 0, 0});
    auto* r = o->AddComponent<MeshRenderer>(box, materials[i % 3]);
    r->isStatic = true;
    pieces.push_back(r);
  }
  // The car shares the first material but is not marked static, so it tells whether merging goes
  // by the flag as well as by the material.
  auto* car = SceneObject::Create("Car")->AddComponent<MeshRenderer>(box, materials[0]);
  world.Frames(1);
  RenderWorld::RebuildStaticBatches();

  const auto& batches = RenderWorld::staticBatches();
  ASSERT_EQ(batches.size(), 3u);
  int triangles = 0;
  for (auto& b : batches) triangles += b.mesh->triangleCount();
  // If the car were merged too, or a piece were merged twice, this sum would be too high by a
  // box's triangles.
  EXPECT_EQ(triangles, 1500 * box->triangleCount());
  // The first green piece is centred at 0.1 and a box reaches 0.5 to each side, so the edge is at
  // 0.1 - 0.5 = -0.4. Index 1 also relies on batches coming in the order their materials are first
  // met.
  EXPECT_NEAR(batches[1].bounds.min.x, -0.4f, 1e-4f);  // the green pieces start at x = 0.1
  EXPECT_TRUE(pieces[7]->batched);
  EXPECT_FALSE(car->batched);
  EXPECT_FALSE(RenderWorld::staticDirty());

  // Hiding a merged piece asks for a rebuild without it.
  pieces[0]->sceneObject().SetActive(false);
  // No frame runs in between: deactivating the object has to raise the flag itself.
  EXPECT_TRUE(RenderWorld::staticDirty());
  RenderWorld::RebuildStaticBatches();
  triangles = 0;
  for (auto& b : RenderWorld::staticBatches()) triangles += b.mesh->triangleCount();
  EXPECT_EQ(triangles, 1499 * box->triangleCount());
}

TEST(RenderWorldTest, BatchesSplitWhenTheyGrowTooLarge) {
  testing_support::HeadlessWorld world;
  auto box = engine::Mesh::Create(engine::meshes::Box());  // 24 vertices
  auto m = engine::Material::Create({1, 1, 1});
  std::vector<MeshRenderer*> list;
  // The list goes straight to the builder, with no static flag set and no frame run, so the
  // builder must take the renderers it is given without filtering them.
  for (int i = 0; i < 10; ++i) list.push_back(SceneObject::Create("P")->AddComponent<MeshRenderer>(box, m));
  // Four boxes make 96 vertices, within the limit of 100; a fifth would make 120.
  EXPECT_EQ(engine::BuildStaticBatches(list, 100).size(), 3u);  // four boxes a batch at most: 4, 4, 2
}

TEST(RenderWorldTest, FarApartSceneryIsBatchedByArea) {
  testing_support::HeadlessWorld world;
  auto box = engine::Mesh::Create(engine::meshes::Box());
  auto m = engine::Material::Create({1, 1, 1});
  std::vector<MeshRenderer*> list;
  for (float x : {0.f, 10.f, 600.f, 610.f}) {
    SceneObject* o = SceneObject::Create("P");
    o->transform().SetPosition({x, 0, 0});
    list.push_back(o->AddComponent<MeshRenderer>(box, m));
  }
  // Four boxes come nowhere near 100000 vertices, so only the distance can split them. The groups
  // lie about 600 apart, too far for one 250 cell.
  auto batches = engine::BuildStaticBatches(list, 100000, 250.f);
  ASSERT_EQ(batches.size(), 2u);  // one per 250 m cell, so a camera can skip the far one
  EXPECT_NEAR(batches[1].bounds.min.x, 599.5f, 1e-3f);
}

TEST(RenderWorldTest, OnlyEnabledComponentsAreListed) {
  testing_support::HeadlessWorld world;
  SceneObject* a = SceneObject::Create("CameraA");
  auto* camA = a->AddComponent<engine::Camera>();
  // The camera made first gets the higher depth, so the check on main() fails if it goes by
  // creation order instead of the lowest depth.
  camA->depth = 2;
  SceneObject* b = SceneObject::Create("CameraB");
  auto* camB = b->AddComponent<engine::Camera>();
  camB->depth = 1;
  world.Frames(1);
  EXPECT_EQ(RenderWorld::cameras().size(), 2u);
  EXPECT_EQ(engine::Camera::main(), camB);
  b->SetActive(false);
  EXPECT_EQ(RenderWorld::cameras().size(), 1u);
  EXPECT_EQ(engine::Camera::main(), camA);
  // Unlike SetActive above, destruction is given a frame before the lists are checked, so nothing
  // here promises that the camera leaves them at once.
  SceneObject::Destroy(a);
  world.Frames(1);
  EXPECT_TRUE(RenderWorld::cameras().empty());
  EXPECT_EQ(engine::Camera::main(), nullptr);
  // No light was ever made, so code that asks for the current one has to cope with null.
  EXPECT_EQ(engine::Light::current(), nullptr);
}

TEST(RenderWorldTest, CamerasProjectWithXRightAndYUp) {
  testing_support::HeadlessWorld world;
  world.engine.SetScreenSize(1280, 720);
  SceneObject* o = SceneObject::Create("Camera");
  o->transform().SetPosition({0, 1, -10});
  auto* cam = o->AddComponent<engine::Camera>();
  world.Frames(1);
  Vector3 centre = cam->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  // z is the distance ahead of the camera, here from z = -10 to 0, not a normalised depth.
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  Vector3 rightUp = cam->WorldToScreenPoint({1, 2, 0});
  EXPECT_GT(rightUp.x, 640);
  EXPECT_GT(rightUp.y, 360);
  // Turned 90 degrees about Y, the camera looks along +X.
  o->transform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 1, -10}).x, 640, 0.01f);
  // A point behind the camera is told apart by its negative z, so check z before using x and y.
  EXPECT_LT(cam->WorldToScreenPoint({-10, 1, -10}).z, 0);
}

}  // namespace
