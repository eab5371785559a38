/*
 * Drops bodies with different colliders onto a floor and compares the height where they settle
 * with the size the collider should have. Further tests cover a triangle mesh on a moving body, a
 * trigger carried by a body, and a body that is disabled and enabled again. Each one builds its
 * objects in an empty scene and advances it in 0.02 s frames, so 50 steps are one second. Results
 * are read from transforms, velocities, the log and recorded contact events.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;

class ColliderTest : public physics_test::PhysicsFixture {
 protected:
  void steps(int n) { frames(n, 0.02); }
  // A floor made of two triangles, 40 m square, its top at y = 0.
  void triangleFloor(engine::Scene& s) {
    auto* mesh = s.createObject("Floor").addComponent<engine::MeshCollider>();
    mesh->vertices = {
        {-20.f, 0.f, -20.f}, {20.f, 0.f, -20.f}, {-20.f, 0.f, 20.f}, {20.f, 0.f, 20.f}};
    // Both triangles share the edge 1-2 and are wound so that their normals point up, towards the
    // falling bodies.
    mesh->indices = {0, 2, 1, 1, 2, 3};
  }
};

// One way to give an object a collider, with the height that proves its size. The test adds the
// body itself, so `add` must not.
struct ShapeCase {
  const char* name;
  std::function<void(engine::GameObject&)> add;
  float restHeight;  // m, of the object's origin once settled on the floor
};

class ShapeTest : public ColliderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, SettlesOnATriangleFloorAtItsSize) {
  engine::Scene& s = emptyScene();
  triangleFloor(s);
  engine::GameObject& o = s.createObject(GetParam().name);
  o.transform().setPosition(Vec3(0.f, 3.f, 0.f));
  GetParam().add(o);
  o.addComponent<engine::Rigidbody>()->mass = 5.f;
  steps(150);
  EXPECT_NEAR(o.transform().position().y, GetParam().restHeight, 0.03f);
  // A height alone could be caught in passing; a speed near zero shows that the body rests there.
  EXPECT_NEAR(o.getComponent<engine::Rigidbody>()->velocity().y, 0.f, 0.05f);
}

// The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101) is
// (half, -half, half).
std::vector<Vec3> cubeCorners(float half) {
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i)
    v.push_back(Vec3((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half));
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Box",
                                [](engine::GameObject& o) {
                                  o.addComponent<engine::BoxCollider>()->size =
                                      Vec3(2.f, 0.6f, 2.f);
                                },
                                0.3f},
                      ShapeCase{"Sphere",
                                [](engine::GameObject& o) {
                                  o.addComponent<engine::SphereCollider>()->radius = 0.4f;
                                },
                                0.4f},
                      ShapeCase{"ScaledSphere",
                                [](engine::GameObject& o) {
                                  // The transform's scale counts towards the radius: 0.25 * 2 =
                                  // 0.5.
                                  o.transform().setLocalScale(Vec3(2.f));
                                  o.addComponent<engine::SphereCollider>()->radius = 0.25f;
                                },
                                0.5f},
                      ShapeCase{"LyingCapsule",
                                [](engine::GameObject& o) {
                                  auto* c = o.addComponent<engine::CapsuleCollider>();
                                  c->radius = 0.3f;
                                  c->height = 2.f;
                                  // Direction 0 lays the long axis level, so the capsule rests at
                                  // its radius whatever its height.
                                  c->direction = 0;
                                },
                                0.3f},
                      ShapeCase{"OffCentreBox",
                                [](engine::GameObject& o) {
                                  auto* b = o.addComponent<engine::BoxCollider>();
                                  b->size = Vec3(1.f);
                                  // The box is centred 1 m above the origin, so its underside is
                                  // at 1 - 0.5 = 0.5. Resting on y = 0 puts the origin at -0.5.
                                  b->center = Vec3(0.f, 1.f, 0.f);
                                },
                                -0.5f},
                      ShapeCase{"ConvexMesh",
                                [](engine::GameObject& o) {
                                  auto* m = o.addComponent<engine::MeshCollider>();
                                  // No indices are given: a convex mesh is built from its points
                                  // alone.
                                  m->vertices = cubeCorners(0.5f);
                                  m->convex = true;
                                },
                                0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, ATriangleMeshOnAMovingBodyFallsBackToItsHullWithAWarning) {
  engine::Scene& s = emptyScene();
  triangleFloor(s);
  engine::GameObject& o = s.createObject("Crate");
  o.transform().setPosition(Vec3(0.f, 2.f, 0.f));
  auto* mesh = o.addComponent<engine::MeshCollider>();
  mesh->vertices = cubeCorners(0.5f);
  // These triangles cover only the faces at z = -0.5 and z = 0.5; the hull spans all eight corners
  // and closes the rest.
  mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
  o.addComponent<engine::Rigidbody>()->mass = 2.f;
  // Two colliders make a compound, where each part must be convex.
  o.addComponent<engine::SphereCollider>()->radius = 0.1f;
  steps(100);
  // Exactly one warning: the floor is a triangle mesh too, but has no body and so raises none, and
  // the crate does not repeat its own on later steps.
  EXPECT_EQ(engine::Log::warningCount(), 1);
  EXPECT_NE(engine::Log::lastMessage().find("convex hull"), std::string::npos);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.03f);
}

TEST_F(ColliderTest, ATriggerRidingOnABodyReportsWhatItSweepsThrough) {
  engine::Scene& s = emptyScene();
  // The post spans x from 1 to 2. The cart reaches only to 0.25 and misses it, while the zone's
  // radius of 2 m takes it in.
  physics_test::staticBox(s, "Post", Vec3(1.5f, 0.f, 10.f), Vec3(1.f));  // beside the path
  engine::Rigidbody& cart = physics_test::boxBody(s, "Cart", Vec3(0.f), Vec3(0.5f), 10.f);
  cart.useGravity = false;
  // The zone has no body of its own; as a child of the cart it moves with it, and its collider
  // counts as attached to the cart's body.
  engine::GameObject& zone = s.createObject("Zone", &cart.transform());
  auto* sphere = zone.addComponent<engine::SphereCollider>();
  sphere->radius = 2.f;
  sphere->isTrigger = true;
  auto* log = zone.addComponent<physics_test::ContactLog>();
  cart.setVelocity(Vec3(0.f, 0.f, 10.f));
  steps(50);  // the zone's front reaches the post after 0.75 s
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Post"}));
  EXPECT_NEAR(cart.velocity().z, 10.f, 1e-3f) << "a trigger never pushes";
  // After one second the cart is level with the post at z = 10, still inside; by two seconds it is
  // at 20, well past.
  steps(50);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Post", "exit:Post"}));
  EXPECT_EQ(zone.getComponent<engine::SphereCollider>()->attachedRigidbody(), &cart);
}

TEST_F(ColliderTest, ADisabledBodyLeavesItsCollidersStatic) {
  engine::Scene& s = emptyScene();
  triangleFloor(s);
  engine::Rigidbody& crate = physics_test::boxBody(s, "Crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f), 1.f);
  steps(5);
  const float y = crate.transform().position().y;
  EXPECT_LT(y, 3.f);
  crate.setEnabled(false);
  steps(20);
  // Exact equality is meant: with the body disabled, nothing may move the transform any more.
  EXPECT_EQ(crate.transform().position().y, y);
  EXPECT_EQ(crate.gameObject().getComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
  crate.setEnabled(true);
  // Enabled again, the crate falls the rest of the way and settles at half its 1 m height.
  steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

}  // namespace
