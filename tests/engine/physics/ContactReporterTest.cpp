#include "engine/physics/ContactReporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Lookup.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

namespace {

using engine::Vec3;
using physics_test::ContactLog;
using physics_test::staticBox;

using Events = std::vector<std::string>;

constexpr float kStep = 0.02f;

class ContactReporterTest : public physics_test::PhysicsFixture {
 protected:
  void steps(int n) { frames(n, kStep); }
};

enum class Motion { Dynamic, Kinematic };

// A 1 m box body without gravity; a kinematic one is moved by its transform.
engine::Rigidbody& mover(engine::Scene& s, const std::string& name, const Vec3& at, Motion m) {
  engine::GameObject& o = s.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<engine::BoxCollider>();
  auto* body = o.addComponent<engine::Rigidbody>();
  body->mass = 50.f;
  body->useGravity = false;
  body->isKinematic = m == Motion::Kinematic;
  return *body;
}

// Where the trigger lives: laid as scenery, or riding on a body of either kind.
enum class Carrier { None, Kinematic, Dynamic };

// A 4 x 4 x 1 m trigger at the origin; the log sits on the trigger's own object.
ContactLog& trigger(engine::Scene& s, Carrier carrier) {
  if (carrier == Carrier::None)
    return *staticBox(s, "Zone", Vec3(0.f), Vec3(4.f, 4.f, 1.f), 0, true)
                .addComponent<ContactLog>();
  engine::GameObject& holder = s.createObject("Holder");
  auto* body = holder.addComponent<engine::Rigidbody>();
  body->mass = 50.f;
  body->useGravity = false;
  body->isKinematic = carrier == Carrier::Kinematic;
  engine::GameObject& zone = staticBox(s, "Zone", Vec3(0.f), Vec3(4.f, 4.f, 1.f), 0, true);
  zone.transform().setParent(&holder.transform(), false);
  return *zone.addComponent<ContactLog>();
}

// Moves the body by `v` for `n` steps: a kinematic one by its transform, a dynamic
// one by its velocity.
void drive(engine::Rigidbody& body, const Vec3& v, int n, const std::function<void(int)>& step) {
  if (!body.isKinematic) body.setVelocity(v);
  for (int i = 0; i < n; ++i) {
    if (body.isKinematic) body.transform().setPosition(body.transform().position() + v * kStep);
    step(1);
  }
}

struct Pairing {
  const char* name;
  Motion mover;
  Carrier carrier;
};

void PrintTo(const Pairing& p, std::ostream* os) {
  *os << p.name;
}

class TriggerPairingTest : public ContactReporterTest,
                           public ::testing::WithParamInterface<Pairing> {};

// Every kind of body passing through every kind of trigger: one enter and one exit
// on both sides.
TEST_P(TriggerPairingTest, ABodyPassingThroughGivesOneEnterAndOneExit) {
  const Pairing& p = GetParam();
  engine::Scene& s = emptyScene();
  ContactLog& zone = trigger(s, p.carrier);
  engine::Rigidbody& box = mover(s, "Box", Vec3(0.f, 0.f, -5.f), p.mover);
  auto* boxLog = box.gameObject().addComponent<ContactLog>();
  steps(2);
  EXPECT_TRUE(zone.events.empty());
  drive(box, Vec3(0.f, 0.f, 10.f), 100, [&](int n) { steps(n); });
  EXPECT_EQ(zone.events, (Events{"enter:Box", "exit:Box"}));
  EXPECT_EQ(boxLog->events, (Events{"enter:Zone", "exit:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Pairings, TriggerPairingTest,
    ::testing::Values(Pairing{"DynamicIntoScenery", Motion::Dynamic, Carrier::None},
                      Pairing{"KinematicIntoScenery", Motion::Kinematic, Carrier::None},
                      Pairing{"DynamicIntoKinematic", Motion::Dynamic, Carrier::Kinematic},
                      Pairing{"KinematicIntoKinematic", Motion::Kinematic, Carrier::Kinematic},
                      Pairing{"DynamicIntoDynamic", Motion::Dynamic, Carrier::Dynamic},
                      Pairing{"KinematicIntoDynamic", Motion::Kinematic, Carrier::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body meets triggers, but no scenery: the pair is not even tested.
TEST_F(ContactReporterTest, AKinematicBodyThroughSceneryMakesNoPair) {
  engine::Scene& s = emptyScene();
  auto* wall = staticBox(s, "Wall", Vec3(0.f), Vec3(4.f, 4.f, 1.f)).addComponent<ContactLog>();
  engine::Rigidbody& box = mover(s, "Box", Vec3(0.f, 0.f, -5.f), Motion::Kinematic);
  auto* boxLog = box.gameObject().addComponent<ContactLog>();
  btDiscreteDynamicsWorld& world = s.extension<engine::PhysicsWorld>().bullet();
  drive(box, Vec3(0.f, 0.f, 10.f), 50, [&](int n) {
    steps(n);
    EXPECT_EQ(world.getPairCache()->getNumOverlappingPairs(), 0);
  });
  EXPECT_TRUE(wall->events.empty());
  EXPECT_TRUE(boxLog->events.empty());
}

// A trigger riding on a moving body (a car's sensor) meets triggers laid as scenery
// (posts) and triggers riding on other bodies.
TEST_F(ContactReporterTest, ARidingTriggerMeetsTriggersLaidOrRiding) {
  for (Motion m : {Motion::Dynamic, Motion::Kinematic}) {
    SCOPED_TRACE(m == Motion::Dynamic ? "dynamic carrier" : "kinematic carrier");
    engine::Scene& s = emptyScene();
    ContactLog& post =
        *staticBox(s, "Post", Vec3(0.f, 0.f, 0.f), Vec3(2.f), 0, true).addComponent<ContactLog>();
    ContactLog& other = trigger(s, Carrier::Kinematic);  // "Zone", on a standing body
    other.transform().parent()->setPosition(Vec3(0.f, 0.f, 10.f));
    engine::Rigidbody& car = mover(s, "Car", Vec3(0.f, 40.f, -6.f), m);
    engine::GameObject& sensor = staticBox(s, "Sensor", Vec3(0.f), Vec3(1.f), 0, true);
    sensor.transform().setParent(&car.transform(), false);
    sensor.transform().setLocalPosition(Vec3(0.f, -40.f, 0.f));
    auto* sensorLog = sensor.addComponent<ContactLog>();
    steps(2);
    drive(car, Vec3(0.f, 0.f, 10.f), 300, [&](int n) { steps(n); });
    EXPECT_EQ(post.events, (Events{"enter:Sensor", "exit:Sensor"}));
    EXPECT_EQ(other.events, (Events{"enter:Sensor", "exit:Sensor"}));
    EXPECT_EQ(sensorLog->events, (Events{"enter:Post", "exit:Post", "enter:Zone", "exit:Zone"}));
  }
}

struct Leaving {
  const char* name;
  std::function<void(engine::Rigidbody& box, ContactLog& zone)> leave;
  std::function<void(engine::Rigidbody& box, ContactLog& zone)> comeBack;  // null: gone
  Events zoneHears;
};

void PrintTo(const Leaving& c, std::ostream* os) {
  *os << c.name;
}

class TriggerLeavingTest : public ContactReporterTest,
                           public ::testing::WithParamInterface<Leaving> {};

// A body resting inside a trigger, then switched off in one of several ways: the
// trigger hears it leave, unless it was destroyed; coming back is a new enter.
TEST_P(TriggerLeavingTest, SwitchingOffInsideATriggerSendsTheExit) {
  const Leaving& c = GetParam();
  for (Motion m : {Motion::Dynamic, Motion::Kinematic}) {
    SCOPED_TRACE(m == Motion::Dynamic ? "dynamic" : "kinematic");
    restart();
    engine::Scene& s = emptyScene();
    ContactLog& zone = trigger(s, Carrier::None);
    engine::Rigidbody& box = mover(s, "Box", Vec3(0.f), m);
    steps(5);
    ASSERT_EQ(zone.events, (Events{"enter:Box"}));
    c.leave(box, zone);
    steps(5);
    if (c.comeBack) {
      c.comeBack(box, zone);
      steps(5);
    }
    EXPECT_EQ(zone.events, c.zoneHears);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeavingTest,
    ::testing::Values(
        Leaving{"ColliderDisabled",
                [](engine::Rigidbody& b, ContactLog&) {
                  b.gameObject().getComponent<engine::BoxCollider>()->setEnabled(false);
                },
                [](engine::Rigidbody& b, ContactLog&) {
                  b.gameObject().getComponent<engine::BoxCollider>()->setEnabled(true);
                },
                Events{"enter:Box", "exit:Box", "enter:Box"}},
        Leaving{"ObjectDeactivated",
                [](engine::Rigidbody& b, ContactLog&) { b.gameObject().setActive(false); },
                [](engine::Rigidbody& b, ContactLog&) { b.gameObject().setActive(true); },
                Events{"enter:Box", "exit:Box", "enter:Box"}},
        Leaving{"BodyDisabled", [](engine::Rigidbody& b, ContactLog&) { b.setEnabled(false); },
                [](engine::Rigidbody& b, ContactLog&) { b.setEnabled(true); },
                Events{"enter:Box", "exit:Box", "enter:Box"}},
        Leaving{"ObjectDestroyed",
                [](engine::Rigidbody& b, ContactLog&) { engine::Destroy(&b.gameObject()); },
                nullptr, Events{"enter:Box"}},
        Leaving{"ColliderDestroyed",
                [](engine::Rigidbody& b, ContactLog&) {
                  engine::Destroy(b.gameObject().getComponent<engine::BoxCollider>());
                },
                nullptr, Events{"enter:Box"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The trigger switched off around a body: the body hears the exit.
TEST_F(ContactReporterTest, ATriggerSwitchedOffAroundABodyTellsTheBody) {
  engine::Scene& s = emptyScene();
  ContactLog& zone = trigger(s, Carrier::None);
  engine::Rigidbody& box = mover(s, "Box", Vec3(0.f), Motion::Kinematic);
  auto* boxLog = box.gameObject().addComponent<ContactLog>();
  steps(5);
  zone.gameObject().setActive(false);
  steps(5);
  EXPECT_EQ(boxLog->events, (Events{"enter:Zone", "exit:Zone"}));
}

// Switched off and destroyed before the next step: nothing arrives from the dead.
TEST_F(ContactReporterTest, DisabledThenDestroyedBeforeTheStepSendsNothing) {
  engine::Scene& s = emptyScene();
  ContactLog& zone = trigger(s, Carrier::None);
  engine::Rigidbody& box = mover(s, "Box", Vec3(0.f), Motion::Dynamic);
  steps(5);
  // Both in one frame: the exit would only go out at the next step.
  box.gameObject().setActive(false);
  engine::Destroy(&box.gameObject());
  steps(5);
  EXPECT_EQ(zone.events, (Events{"enter:Box"}));
}

}  // namespace
