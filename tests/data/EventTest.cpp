// An event told from below to the parts that listen: each listener hears it while its owner
// lives, and a listener whose owner is gone is never called.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/Event.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

class Listener : public engine::Component {};

TEST(Event, TellsTheLiveListenersInOrderAndForgetsThoseWhoseOwnerIsGone) {
  testing_support::HeadlessWorld w;
  auto* first = engine::SceneObject::Create("First")->AddComponent<Listener>();
  auto* second = engine::SceneObject::Create("Second")->AddComponent<Listener>();
  Event event;
  std::vector<int> heard;
  bool added = false;
  event.Listen(*first, [&] { heard.push_back(1); });
  event.Listen(*second, [&] {
    heard.push_back(2);
    // One added while the event is told hears the next one.
    if (!std::exchange(added, true)) event.Listen(*second, [&] { heard.push_back(3); });
  });
  event.Raise();
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  engine::SceneObject::Destroy(&first->sceneObject());
  w.Frames(1);
  heard.clear();
  event.Raise();
  EXPECT_EQ(heard, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace game
