// The content check for the race scenes: every track scene holds what the race relies on, by
// the names, tags and order the race finds it by.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/TrackScene.h"
#include "content/tracks/TrackDef.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/vehicle/ChaseCamera.h"
#include "support/HeadlessWorld.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The parameter is the track number, and the fixture's world is new for each test.
class TrackScene : public ::testing::TestWithParam<int> {
 protected:
  // The order matters: content is registered before the survivors are created and the scene is
  // loaded by name, and one frame runs before a test looks at anything.
  void SetUp() override {
    RegisterAll(w.engine);
    CreateSurvivors();
    w.engine.LoadScene("Track" + std::to_string(GetParam()));
    w.Frames(1);
  }
  testing_support::HeadlessWorld w;
};

// Finds objects by name as the race does, so renaming one in the scene builder fails here.
TEST_P(TrackScene, HoldsWaypointsGridRouteCameraAndLoader) {
  EXPECT_EQ(engine::Scenes::ActiveName(), "Track" + std::to_string(GetParam()));
  // Track 0 is scene 1, so the track scenes follow one other scene in the order.
  EXPECT_EQ(engine::Scenes::ActiveIndex(), GetParam() + 1);
  SceneObject* container = SceneObject::Find("Waypoints Container");
  ASSERT_TRUE(container);
  const auto& wps = container->transform().children();
  ASSERT_GE(wps.size(), 8u);
  // Child order is lap order: the name of child k must carry the number k.
  for (std::size_t k = 0; k < wps.size(); ++k) {
    SceneObject& wp = wps[k]->sceneObject();
    EXPECT_EQ(wp.name(), "Waypoint " + std::to_string(k));
    EXPECT_EQ(wp.tag(), "waypoint");
    auto* box = wp.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box) << wp.name();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_GT(box->size().x, 11.f) << "spans the road";
    // The remainder wraps the last waypoint round to Waypoint 0, so the gap that closes the lap is
    // held to the same limits as the others.
    float gap = Vector3::Distance(wps[k]->position(), wps[(k + 1) % wps.size()]->position());
    EXPECT_GT(gap, 10.f) << "from waypoint " << k << " to the next";
    EXPECT_LT(gap, 80.f) << "from waypoint " << k << " to the next";
  }
  SceneObject* grid = SceneObject::Find("StartPositions");
  ASSERT_TRUE(grid);
  // Room for the eleven cars of a full grid.
  EXPECT_GE(grid->transform().childCount(), 11);
  // The direction of travel at the start, taken from the first two waypoints. It need not be of
  // unit length, as only the sign of the product below counts.
  Vector3 start = wps[0]->position(), ahead = wps[1]->position() - start;
  // A negative product puts the slot behind the start: with the next waypoint 20 ahead, a slot 5
  // back gives -100. A slot past Waypoint 0 would give a positive one.
  for (Transform* slot : grid->transform().children())
    EXPECT_LT(Vector3::Dot(slot->position() - start, ahead), 0.f)
        << slot->sceneObject().name() << " lies before Waypoint 0";
  SceneObject* route = SceneObject::Find("AIRoute");
  ASSERT_TRUE(route);
  EXPECT_GT(route->transform().childCount(), 100);
  SceneObject* camera = SceneObject::Find("ChaseCamera");
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->GetComponent<engine::Camera>());
  EXPECT_TRUE(camera->GetComponent<vehicle::ChaseCamera>());
  EXPECT_TRUE(SceneObject::Find("RaceLoader"));
  EXPECT_EQ(SceneObject::FindAll<engine::Light>().size(), 1u);
}

// SetUp has already loaded the scene without this hook, so the one call counted comes from the
// second load.
TEST_P(TrackScene, RaceLoaderHookDecidesWhatTheLoaderCarries) {
  int calls = 0;
  // The hook receives the loader object itself, and its name is checked inside the call because
  // the scene is built later, during the load.
  SetRaceLoaderHook([&calls](SceneObject& loader) {
    ++calls;
    EXPECT_EQ(loader.name(), "RaceLoader");
  });
  w.engine.LoadScene("Track" + std::to_string(GetParam()));
  w.Frames(1);
  // The hook holds a reference to the local counter, so it is cleared before the test returns; a
  // later scene load would otherwise write to a variable that is gone.
  SetRaceLoaderHook(nullptr);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackScene, ::testing::Range(0, kTrackCount));

}  // namespace
}  // namespace content
