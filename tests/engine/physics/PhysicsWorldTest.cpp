#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lookup.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using physics_test::boxBody;
using physics_test::ContactLog;
using physics_test::staticBox;

using Events = std::vector<std::string>;

class PhysicsWorldTest : public physics_test::PhysicsFixture {
 protected:
  void steps(int n) { frames(n, 0.02); }
};

// A 1200 kg box through a static trigger: one enter and one exit on both sides, at
// any speed, and the box keeps its speed.
class TriggerSpeedTest : public PhysicsWorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(TriggerSpeedTest, ABodyPassingThroughGivesOneEnterAndOneExit) {
  engine::Scene& s = emptyScene();
  auto* gate = staticBox(s, "Gate", Vec3(0.f, 0.f, 0.f), Vec3(4.f, 4.f, 1.f), 0, true)
                   .addComponent<ContactLog>();
  engine::Rigidbody& box = boxBody(s, "Box", Vec3(0.f, 0.f, -20.f), Vec3(1.f), 1200.f);
  box.useGravity = false;
  auto* boxLog = box.gameObject().addComponent<ContactLog>();
  const float speed = GetParam();
  box.setVelocity(Vec3(0.f, 0.f, speed));
  steps(static_cast<int>(60.f / speed / 0.02f) + 2);
  EXPECT_EQ(gate->events, (Events{"enter:Box", "exit:Box"}));
  EXPECT_EQ(boxLog->events, (Events{"enter:Gate", "exit:Gate"}));
  EXPECT_NEAR(box.velocity().z, speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerSpeedTest, ::testing::Values(10.f, 80.f, 120.f));

TEST_F(PhysicsWorldTest, LandingGivesOneCollisionEnterWithContactsOnBothObjects) {
  engine::Scene& s = emptyScene();
  auto* groundLog = staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f))
                        .addComponent<ContactLog>();
  // The collider sits on a child: the body's object hears it too.
  engine::GameObject& crate = s.createObject("Crate");
  crate.transform().setPosition(Vec3(0.f, 3.f, 0.f));
  engine::GameObject& shell = s.createObject("Shell", &crate.transform());
  shell.addComponent<engine::BoxCollider>();
  crate.addComponent<engine::Rigidbody>()->mass = 10.f;
  auto* crateLog = crate.addComponent<ContactLog>();
  steps(100);
  EXPECT_EQ(groundLog->events, (Events{"hit:Shell"}));
  EXPECT_EQ(crateLog->events, (Events{"hit:Ground"}));
  ASSERT_EQ(crateLog->collisions.size(), 1u);
  const engine::Collision& hit = crateLog->collisions[0];
  ASSERT_FALSE(hit.contacts.empty());
  for (const engine::ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.point.y, 0.f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.f, 1e-3f) << "normal points toward the crate";
  }
  EXPECT_LT(hit.relativeVelocity.y, -5.f);
  EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1.f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TheCollisionMatrixDecidesWhoTouchesAndWhatTriggersSee) {
  engine::PhysicsLayers::setCollision(3, 5, false);
  EXPECT_FALSE(engine::PhysicsLayers::collides(5, 3));
  engine::Scene& s = emptyScene();
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f), 3);
  auto* sensor =
      staticBox(s, "Sensor", Vec3(5.f, 2.f, 0.f), Vec3(2.f), 3, true).addComponent<ContactLog>();
  engine::Rigidbody& ghost = boxBody(s, "Ghost", Vec3(0.f, 1.f, 0.f), Vec3(1.f), 1.f, 5);
  engine::Rigidbody& solid = boxBody(s, "Solid", Vec3(2.f, 1.f, 0.f), Vec3(1.f), 1.f, 4);
  steps(60);
  EXPECT_LT(ghost.transform().position().y, -5.f) << "fell through the ground";
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  // Float both through the sensor: only the one on a touching layer is seen.
  for (engine::Rigidbody* b : {&ghost, &solid}) {
    b->transform().setPosition(Vec3(2.f, 2.f, b == &ghost ? 0.5f : -0.5f));
    b->useGravity = false;
    b->setVelocity(Vec3(5.f, 0.f, 0.f));
    b->setAngularVelocity(Vec3(0.f));
  }
  steps(60);
  EXPECT_EQ(sensor->events, (Events{"enter:Solid", "exit:Solid"}));
}

TEST_F(PhysicsWorldTest, ChangingLayerRefiltersALiveBody) {
  engine::PhysicsLayers::setCollision(0, 7, false);
  engine::Scene& s = emptyScene();
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
  engine::Rigidbody& crate = boxBody(s, "Crate", Vec3(0.f, 1.f, 0.f), Vec3(1.f), 1.f);
  steps(50);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  crate.gameObject().setLayer(7);
  steps(50);
  EXPECT_LT(crate.transform().position().y, -2.f);
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedOnEnterSendsNothingMoreAndLeavesNoBody) {
  engine::Scene& s = emptyScene();
  auto* gate =
      staticBox(s, "Gate", Vec3(0.f), Vec3(4.f, 4.f, 1.f), 0, true).addComponent<ContactLog>();
  engine::Rigidbody& box = boxBody(s, "Box", Vec3(0.f, 0.f, -3.f), Vec3(1.f), 10.f);
  box.useGravity = false;
  box.setVelocity(Vec3(0.f, 0.f, 10.f));
  engine::Ref<engine::GameObject> boxRef(&box.gameObject());
  gate->whenEntered = [](engine::Collider& other) { engine::Destroy(&other.gameObject()); };
  steps(40);
  EXPECT_EQ(gate->events, (Events{"enter:Box"}));
  EXPECT_FALSE(boxRef);
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f, 0.f, 5.f), Vec3(0.f, 0.f, 1.f), 50.f, hit))
      << "hit " << (hit.collider ? hit.collider->gameObject().name() : "");
}

struct RayCase {
  const char* name;
  uint32_t mask;
  bool hitTriggers;
  const char* expected;  // empty: no hit
  float distance;
};

class RaycastTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestColliderOnTheMask) {
  engine::Scene& s = emptyScene();
  staticBox(s, "Fog", Vec3(0.f, 0.f, 5.f), Vec3(4.f, 4.f, 1.f), 2, true);
  staticBox(s, "Near", Vec3(0.f, 0.f, 10.f), Vec3(4.f, 4.f, 2.f), 1);
  staticBox(s, "Far", Vec3(0.f, 0.f, 20.f), Vec3(4.f, 4.f, 2.f), 2);
  const RayCase& c = GetParam();
  engine::RaycastHit hit;
  const bool found = engine::Physics::raycast(Vec3(0.f, 0.5f, 0.f), Vec3(0.f, 0.f, 2.f), 100.f,
                                              c.mask, hit, c.hitTriggers);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found);
    EXPECT_EQ(hit.collider, nullptr);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Masks, RaycastTest,
                         ::testing::Values(RayCase{"Everything", engine::PhysicsLayers::kAllLayers,
                                                   false, "Near", 9.f},
                                           RayCase{"OnlyLayerTwo", 1u << 2, false, "Far", 19.f},
                                           RayCase{"TriggersAsked", 1u << 2, true, "Fog", 4.5f},
                                           RayCase{"NoLayer", 1u << 9, false, "", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, RaycastOutOfReachOrWithoutDirectionFindsNothing) {
  engine::Scene& s = emptyScene();
  staticBox(s, "Wall", Vec3(0.f, 0.f, 10.f), Vec3(4.f, 4.f, 2.f));
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 8.9f, hit));
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f), 100.f, hit));
  EXPECT_TRUE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 9.1f, hit));
}

}  // namespace
