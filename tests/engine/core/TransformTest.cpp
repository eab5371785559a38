/*
 * Checks the rotation conventions and the transform hierarchy that rests on them. The first tests
 * use QuatMath alone; the later ones place objects in the fixture's scene and compare positions,
 * scales and directions in world and local space. Forward is +z and up is +y, and a positive yaw
 * turns forward towards +x. The expected numbers depend on this, so a changed sign or order in the
 * Euler conversion shows in both groups.
 */
#include <gtest/gtest.h>

#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerAngles, RoundTripsInTheZXYConvention) {
  // With x at 90, -90 or 270 degrees, yaw and roll turn about the same axis, so many triples
  // describe one rotation. Those rows cannot be expected to return the same numbers.
  const Vec3 cases[] = {{0, 0, 0},       {10, 20, 30},   {45, 90, 0},  {80, 350, 170},
                        {300, 10, 5},    {0, 180, 0},    {30, 0, 270}, {89, 45, 10},
                        {-90, 123, -90}, {270, 30, 270}, {90, 20, 10}, {-90, 0, 180}};
  for (const Vec3& e : cases) {
    const Quat q = QuatMath::Euler(e);
    const Vec3 back = QuatMath::ToEuler(q);
    // Compares the two rotations and not their angles, which also holds where the triple comes
    // back in another form.
    const float angle = QuatMath::Angle(q, QuatMath::Euler(back));
    EXPECT_LT(angle, 0.01f) << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.x, 0.f);
    EXPECT_LT(back.y, 360.f);
  }
  // The plain angles come back as given.
  expectVec(QuatMath::ToEuler(QuatMath::Euler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(EulerAngles, AxesOfTheConvention) {
  expectVec(QuatMath::Euler({0, 90, 0}) * kVecForward, {1, 0, 0});   // yaw right
  expectVec(QuatMath::Euler({90, 0, 0}) * kVecForward, {0, -1, 0});  // pitch nose down
  expectVec(QuatMath::Euler({0, 0, 90}) * kVecRight, {0, 1, 0});     // roll
  // z is applied first, then x, then y.
  const Quat q = QuatMath::Euler({30, 40, 50});
  // A quaternion product applies its rightmost factor first, so z stands last here.
  const Quat manual = QuatMath::AngleAxis(40, kVecUp) * QuatMath::AngleAxis(30, kVecRight) *
                      QuatMath::AngleAxis(50, kVecForward);
  EXPECT_LT(QuatMath::Angle(q, manual), 1e-3f);
}

TEST(QuaternionHelpers, LookRotationSlerpNlerp) {
  expectVec(QuatMath::LookRotation({1, 0, 0}) * kVecForward, {1, 0, 0});
  expectVec(QuatMath::LookRotation({1, 0, 0}) * kVecUp, {0, 1, 0});
  // The view direction is parallel to the up axis here, so up cannot be used to find the sideways
  // axis, and forward must still come out right.
  expectVec(QuatMath::LookRotation({0, 1, 0}) * kVecForward, {0, 1, 0});  // straight up
  const Quat a = QuatMath::Euler({0, 0, 0});
  const Quat b = QuatMath::Euler({0, 90, 0});
  EXPECT_NEAR(QuatMath::Angle(a, QuatMath::Slerp(a, b, 0.5f)), 45.f, 1e-3f);
  EXPECT_NEAR(QuatMath::Angle(a, QuatMath::Slerp(a, b, 2.f)), 90.f, 1e-3f);  // t limited
  // Halfway between two rotations the normalised linear blend agrees with Slerp by symmetry; at
  // other values of t they can differ.
  EXPECT_NEAR(QuatMath::Angle(a, QuatMath::NLerp(a, b, 0.5f)), 45.f, 1e-3f);
  EXPECT_NEAR(QuatMath::Angle(a, QuatMath::RotateTowards(a, b, 10.f)), 10.f, 1e-3f);
}

class TransformTest : public testing_support::EngineFixture {};

TEST_F(TransformTest, ParentingKeepsOrReplacesTheWorldPlacement) {
  GameObject& parent = scene().createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = scene().createObject("child");
  child.transform().setPosition({10, 0, 5});

  child.transform().setParent(&parent.transform());  // keeps world
  expectVec(child.transform().position(), {10, 0, 5});
  // The child is 5 along world z from the parent. A yaw of 90 degrees turns the parent's right
  // axis to -z, so that is -5 along its x, and dividing by the scale of 2 gives -2.5.
  expectVec(child.transform().localPosition(), {-2.5f, 0, 0});
  expectVec(child.transform().lossyScale(), {1, 1, 1});
  expectVec(child.transform().forward(), {0, 0, 1});

  GameObject& other = scene().createObject("other");
  other.transform().setLocalPosition({0, 0, 1});
  other.transform().setParent(&parent.transform(), /*keepWorld=*/false);
  // The local offset is kept, so one unit forward becomes 2 along +x and lands at 10 + 2 = 12.
  expectVec(other.transform().position(), {12, 0, 0});  // parent's forward is +x, scale 2
  EXPECT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(parent.transform().child(1), &other.transform());
  EXPECT_EQ(parent.transform().find("child"), &child.transform());
}

TEST_F(TransformTest, PointAndDirectionTransformsBothWays) {
  GameObject& o = scene().createObject("o");
  o.transform().setPosition({1, 2, 3});
  o.transform().setEulerAngles({0, 90, 0});
  o.transform().setLocalScale({1, 1, 3});
  // Scale comes first, then rotation, then position: z of 1 becomes 3, turns to +x, and 1 + 3 = 4.
  expectVec(o.transform().transformPoint({0, 0, 1}), {4, 2, 3});
  expectVec(o.transform().inverseTransformPoint({4, 2, 3}), {0, 0, 1});
  // A direction ignores scale and position and keeps its length, while transformVector below
  // applies the scale of 3 but not the position.
  expectVec(o.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  expectVec(o.transform().inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  expectVec(o.transform().transformVector({0, 0, 1}), {3, 0, 0});
  expectVec(o.transform().right(), {0, 0, -1});
  expectVec(o.transform().up(), {0, 1, 0});
}

}  // namespace
