// The transform hierarchy: world and local values, re-parenting and looking at a point.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The tolerance is absolute and applies to each component, which leaves room for the float error
// of a rotation. A mismatch is reported at these lines rather than at the caller's, so look at the
// printed values to tell which check failed.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ChildrenFollowTheirParentAndKeepTheirPlaceWhenReparented) {
  testing_support::HeadlessWorld w;
  SceneObject* car = SceneObject::Create("Car");
  SceneObject* marker = SceneObject::Create("Marker", car);
  marker->transform().SetLocalPosition({0, 2, 0});
  // The marker's offset {0, 2, 0} lies on the axis of this turn, so the turn leaves it alone and
  // only the car's position is added: {10, 2, 0}.
  car->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  ExpectNear(marker->transform().position(), {10, 2, 0});
  ExpectNear(car->transform().forward(), {1, 0, 0});  // a quarter turn right faces +X
  // An offset off the axis does turn: local +Z becomes world +X, so the marker lands at 10 + 1 =
  // 11.
  marker->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(marker->transform().position(), {11, 0, 0});

  // Detaching has to rewrite the local position from {0, 0, 1} to {11, 0, 0}, or the marker would
  // jump to the origin's side.
  marker->transform().SetParent(nullptr);
  ExpectNear(marker->transform().position(), {11, 0, 0});
  car->transform().SetPosition({0, 0, 0});
  ExpectNear(marker->transform().position(), {11, 0, 0});
  EXPECT_EQ(car->transform().childCount(), 0);
}

TEST(TransformTest, LookAtPointsTheForwardAxisAtTheTarget) {
  testing_support::HeadlessWorld w;
  SceneObject* o = SceneObject::Create("O");
  o->transform().SetPosition({1, 0, 1});
  // The target differs only in z, by -10, so the direction is {0, 0, -1}: a half turn about Y that
  // leaves up alone.
  o->transform().LookAt(Vector3{1, 0, -9});
  ExpectNear(o->transform().forward(), {0, 0, -1});
  ExpectNear(o->transform().up(), {0, 1, 0});
  Vector3 e = o->transform().eulerAngles();
  EXPECT_NEAR(e.y, 180.f, 1e-3f);
}

TEST(TransformTest, RevisionsChangeWithEveryMoveOfTheObjectOrItsParents) {
  testing_support::HeadlessWorld w;
  SceneObject* car = SceneObject::Create("Car");
  SceneObject* wheel = SceneObject::Create("Wheel", car);
  // The count is static and shared by all transforms, so it is compared with a saved value, not a
  // fixed number.
  auto carRev = car->transform().revision(), wheelRev = wheel->transform().revision();
  auto count = engine::Transform::changeCount();
  (void)car->transform().position();
  (void)wheel->transform().rotation();
  EXPECT_EQ(engine::Transform::changeCount(), count) << "reading moves nothing";
  car->transform().SetPosition({1, 0, 0});
  EXPECT_NE(car->transform().revision(), carRev);
  EXPECT_NE(wheel->transform().revision(), wheelRev) << "a parent's move is the child's too";
  EXPECT_GT(engine::Transform::changeCount(), count);
  carRev = car->transform().revision();
  count = engine::Transform::changeCount();
  wheel->transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(car->transform().revision(), carRev) << "a child's move is not the parent's";
  EXPECT_GT(engine::Transform::changeCount(), count);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  for (Vector3 deg : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 350}}) {
    Quaternion q = Quaternion::Euler(deg);
    // Rotations are compared, not angles, because different triples can describe one rotation, as
    // 350 and -10 degrees do.
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.1f);  // float acos near 1 limits this
  }
}

}  // namespace
