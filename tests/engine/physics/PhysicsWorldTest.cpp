/*
 * Checks the physics world from the outside: which objects touch, which callbacks they hear, what
 * rays find and what is left inside Bullet afterwards. A typical test lays out a scene, advances
 * it in frames of 0.02 s and then compares callback logs, positions or ray hits with values worked
 * out from the layout. A few tests reach through PhysicsWorld to the Bullet world itself to count
 * pairs, shapes or objects. Layer rules are set after emptyScene(), because loading a scene resets
 * them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "support/AllocationCounter.h"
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
  // Fifty of these make one second, which the distances and step counts in the tests are built on.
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
  // Enough time for 60 m of travel, plus two steps. At 120 m/s that is 25 + 2 = 27 steps of 2.4 m,
  // taking the box from z = -20 to about 44.8. Box and gate overlap for just 2 m of that path,
  // less than one step, so this speed is the hard case for seeing the enter at all.
  steps(static_cast<int>(60.f / speed / 0.02f) + 2);
  EXPECT_EQ(gate->events, (Events{"enter:Box", "exit:Box"}));
  // The box has its own log because a trigger contact is reported to both objects, each hearing
  // the other's name.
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
  // The ground hears the name of the object that holds the collider, Shell, and not of the Crate
  // that holds the body.
  EXPECT_EQ(groundLog->events, (Events{"hit:Shell"}));
  EXPECT_EQ(crateLog->events, (Events{"hit:Ground"}));
  ASSERT_EQ(crateLog->collisions.size(), 1u);
  const engine::Collision& hit = crateLog->collisions[0];
  ASSERT_FALSE(hit.contacts.empty());
  for (const engine::ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.point.y, 0.f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.f, 1e-3f) << "normal points toward the crate";
  }
  // Reaching 5 m/s takes about 1.3 m of fall (25 / 19.62), and the crate starts at 3 m. The value
  // must be the speed before the impact, since after it the crate is at rest.
  EXPECT_LT(hit.relativeVelocity.y, -5.f);
  // The same contact seen from the ground has its normal reversed: each receiver gets a normal
  // that points toward itself.
  EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1.f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TheCollisionMatrixDecidesWhoTouchesAndWhatTriggersSee) {
  // Set while the scene is built: a load starts from every layer touching every other.
  engine::Scene& s = emptyScene();
  engine::PhysicsLayers::setCollision(3, 5, false);
  // The matrix is symmetric, so clearing the pair (3, 5) must also clear (5, 3).
  EXPECT_FALSE(engine::PhysicsLayers::collides(5, 3));
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f), 3);
  auto* sensor =
      staticBox(s, "Sensor", Vec3(5.f, 2.f, 0.f), Vec3(2.f), 3, true).addComponent<ContactLog>();
  // Ghost is on layer 5, which no longer meets layer 3, while Solid is on layer 4, which still
  // does. Ground and Sensor are both on layer 3, so one matrix entry decides both halves of the
  // test.
  engine::Rigidbody& ghost = boxBody(s, "Ghost", Vec3(0.f, 1.f, 0.f), Vec3(1.f), 1.f, 5);
  engine::Rigidbody& solid = boxBody(s, "Solid", Vec3(2.f, 1.f, 0.f), Vec3(1.f), 1.f, 4);
  steps(60);
  // Sixty steps are 1.2 s, a free fall of about 7 m, which takes the ghost from y = 1 to about -6.
  EXPECT_LT(ghost.transform().position().y, -5.f) << "fell through the ground";
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  // Float both through the sensor: only the one on a touching layer is seen.
  for (engine::Rigidbody* b : {&ghost, &solid}) {
    // Side by side in z, both fit in the sensor's width of -1 to 1. At 5 m/s for 1.2 s they go
    // from x = 2 to x = 8, past the sensor's far face at x = 6, so the one that is seen has time
    // to exit as well.
    b->transform().setPosition(Vec3(2.f, 2.f, b == &ghost ? 0.5f : -0.5f));
    b->useGravity = false;
    // Replaces the speed the ghost gained while falling, which the move alone would leave in
    // place.
    b->setVelocity(Vec3(5.f, 0.f, 0.f));
    b->setAngularVelocity(Vec3(0.f));
  }
  steps(60);
  EXPECT_EQ(sensor->events, (Events{"enter:Solid", "exit:Solid"}));
}

TEST_F(PhysicsWorldTest, ChangingLayerRefiltersALiveBody) {
  engine::Scene& s = emptyScene();
  engine::PhysicsLayers::setCollision(0, 7, false);
  staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
  engine::Rigidbody& crate = boxBody(s, "Crate", Vec3(0.f, 1.f, 0.f), Vec3(1.f), 1.f);
  steps(50);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  // By now the crate rests on the ground, so the new layer has to undo a contact that already
  // exists and set a resting body moving again.
  crate.gameObject().setLayer(7);
  steps(50);
  // One second of free fall from 0.5 ends near -4.4, so -2 is passed with room to spare.
  EXPECT_LT(crate.transform().position().y, -2.f);
}

TEST_F(PhysicsWorldTest, AnObjectDestroyedOnEnterSendsNothingMoreAndLeavesNoBody) {
  engine::Scene& s = emptyScene();
  auto* gate =
      staticBox(s, "Gate", Vec3(0.f), Vec3(4.f, 4.f, 1.f), 0, true).addComponent<ContactLog>();
  engine::Rigidbody& box = boxBody(s, "Box", Vec3(0.f, 0.f, -3.f), Vec3(1.f), 10.f);
  box.useGravity = false;
  box.setVelocity(Vec3(0.f, 0.f, 10.f));
  // Turns false once the object is destroyed, which the plain reference above cannot tell.
  engine::Ref<engine::GameObject> boxRef(&box.gameObject());
  // Destroys the box from inside the callback, while the overlap that caused it is still going on.
  // At 0.2 m a step from z = -3, the box reaches the gate after about ten of the forty steps,
  // which leaves plenty of steps in which a stray exit or a second enter would show.
  gate->whenEntered = [](engine::Collider& other) { engine::Destroy(&other.gameObject()); };
  steps(40);
  EXPECT_EQ(gate->events, (Events{"enter:Box"}));
  EXPECT_FALSE(boxRef);
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f, 0.f, 5.f), Vec3(0.f, 0.f, 1.f), 50.f, hit))
      << "hit " << (hit.collider ? hit.collider->gameObject().name() : "");
}

// One ray through the same three boxes, with the object it should find and the distance to that
// object's front face.
struct RayCase {
  const char* name;
  // One bit per layer: 1u << 2 lets the ray see layer 2 and nothing else.
  uint32_t mask;
  bool hitTriggers;
  const char* expected;  // empty: no hit
  float distance;
};

class RaycastTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestColliderOnTheMask) {
  engine::Scene& s = emptyScene();
  // The front faces lie at 4.5 for Fog (5 - 0.5), 9 for Near (10 - 1) and 19 for Far (20 - 1), and
  // these are the distances the cases expect.
  staticBox(s, "Fog", Vec3(0.f, 0.f, 5.f), Vec3(4.f, 4.f, 1.f), 2, true);
  staticBox(s, "Near", Vec3(0.f, 0.f, 10.f), Vec3(4.f, 4.f, 2.f), 1);
  staticBox(s, "Far", Vec3(0.f, 0.f, 20.f), Vec3(4.f, 4.f, 2.f), 2);
  const RayCase& c = GetParam();
  engine::RaycastHit hit;
  // The direction has length 2 on purpose: the distance must still come back in metres, 9 for
  // Near, and not 4.5 as it would if counted in lengths of the direction.
  const bool found = engine::Physics::raycast(Vec3(0.f, 0.5f, 0.f), Vec3(0.f, 0.f, 2.f), 100.f,
                                              c.mask, hit, c.hitTriggers);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found);
    // A miss leaves no collider in the result, so a caller can test the hit as well as the return
    // value.
    EXPECT_EQ(hit.collider, nullptr);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  // These boxes have a collider and no Rigidbody, so the hit has no body to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

// Everything gives Near although Fog is closer, because triggers were not asked for. OnlyLayerTwo
// skips Near by its layer and Fog as a trigger, and TriggersAsked uses the same mask but lets Fog
// count. No object is on layer 9, so that mask finds nothing.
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
  // The wall's front face is at z = 9, so 8.9 m falls just short of it and the 9.1 m below just
  // reaches it.
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 8.9f, hit));
  // A zero vector cannot be normalised, so the call has to answer with a miss.
  EXPECT_FALSE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f), 100.f, hit));
  EXPECT_TRUE(engine::Physics::raycast(Vec3(0.f), Vec3(0.f, 0.f, 1.f), 9.1f, hit));
}

// A ray onto a box reports the face's own normal, wherever it lands on the face and
// however the box is turned.
TEST_F(PhysicsWorldTest, RaysOnABoxGiveTheFacesNormal) {
  struct Case {
    const char* name;
    Vec3 euler;  // degrees
    Vec3 from;   // the ray starts here and points down the box's up axis
  };
  const Case cases[] = {{"level, middle", Vec3(0.f), Vec3(0.f, 2.f, 0.f)},
                        {"level, far along", Vec3(0.f), Vec3(3.f, 2.f, 170.f)},
                        {"turned", Vec3(0.f, 30.f, 0.f), Vec3(-4.f, 2.f, 90.f)},
                        {"tilted", Vec3(10.f, 0.f, 5.f), Vec3(2.f, 2.f, -60.f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts over for each case, so that the floor of the case before cannot be the one the ray
    // meets.
    restart();
    engine::Scene& s = emptyScene();
    engine::GameObject& floor =
        staticBox(s, "Floor", Vec3(0.f, -0.5f, 0.f), Vec3(200.f, 1.f, 400.f));
    floor.transform().setRotation(engine::QuatMath::Euler(c.euler));
    const Vec3 up = floor.transform().up();
    engine::RaycastHit hit;
    // The start point is given in the floor's own frame and turned with it. The top face is at 0.5
    // there and the rays start at 2, so each ray has 1.5 m to go out of its 10 m, whatever the
    // rotation.
    ASSERT_TRUE(engine::Physics::raycast(floor.transform().transformPoint(c.from), -up, 10.f, hit));
    // The tolerance covers little more than float rounding, so a normal taken from an approximate
    // hit point would not pass, above all far from the middle of a box 400 m long.
    EXPECT_LT(glm::length(hit.normal - up), 1e-6f);
  }
}

// Scenery and the triggers laid on it never meet in the step; a body still meets both.
TEST_F(PhysicsWorldTest, StaticTriggersOverStaticMeshesMakeNoPairsButStillSeeBodies) {
  engine::Scene& s = emptyScene();
  engine::GameObject& road = s.createObject("Road");
  auto* mesh = road.addComponent<engine::MeshCollider>();
  mesh->vertices = {{-20.f, 0.f, -20.f}, {-20.f, 0.f, 20.f}, {20.f, 0.f, -20.f}, {20.f, 0.f, 20.f}};
  // Both triangles wind so that (b - a) x (c - a) points up, toward the side the box lands on.
  mesh->indices = {0, 1, 2, 2, 1, 3};
  // Reaches from y = -1 to 3, so it cuts through both the road at y = 0 and the kerb. The zero
  // pairs below therefore cannot come from the objects simply being apart.
  auto* zone = staticBox(s, "Zone", Vec3(0.f, 1.f, 0.f), Vec3(10.f, 4.f, 10.f), 0, true)
                   .addComponent<ContactLog>();
  staticBox(s, "Kerb", Vec3(0.f, 0.f, 0.f), Vec3(30.f, 0.2f, 0.5f));
  steps(5);
  btDiscreteDynamicsWorld& world = s.extension<engine::PhysicsWorld>().bullet();
  // Pairs are what Bullet's broadphase finds by bounding boxes, and manifolds are the contacts
  // worked out from pairs. Checking both shows that the static objects cost nothing at either
  // stage.
  EXPECT_EQ(world.getPairCache()->getNumOverlappingPairs(), 0);
  EXPECT_EQ(world.getDispatcher()->getNumManifolds(), 0);
  EXPECT_TRUE(zone->events.empty());

  // Half over the zone's corner at (5, 5) and clear of the kerb. It falls 5.5 m in about 1.1 s of
  // the 2 s run and comes to rest still inside the zone, hence an enter and no exit.
  engine::Rigidbody& box = boxBody(s, "Box", Vec3(5.f, 6.f, 5.f), Vec3(1.f), 100.f);
  steps(100);
  EXPECT_EQ(zone->events, (Events{"enter:Box"}));
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "it lands on the road";
}

// Colliders with the same mesh share one shape; one prepared ahead is the one used.
TEST_F(PhysicsWorldTest, StaticMeshesShareOneShapePerMesh) {
  engine::Scene& s = emptyScene();
  const std::vector<Vec3> vertices{
      {0.f, 0.f, 0.f}, {0.f, 0.f, 8.f}, {8.f, 0.f, 0.f}, {8.f, 0.f, 8.f}};
  const std::vector<uint32_t> indices{0, 1, 2, 2, 1, 3};
  engine::PhysicsWorld& physics = s.extension<engine::PhysicsWorld>();
  physics.prepareMeshShape(vertices, indices);
  auto lay = [&](const char* name, float x, float lift) {
    engine::GameObject& o = s.createObject(name);
    o.transform().setPosition(Vec3(x, 0.f, 0.f));
    auto* m = o.addComponent<engine::MeshCollider>();
    m->vertices = vertices;
    // Changes one corner of this collider's own copy. With a lift of 0.5 the mesh is no longer
    // equal to the prepared one, so it must get a shape of its own.
    m->vertices[3].y += lift;
    m->indices = indices;
  };
  lay("A", 0.f, 0.f);
  lay("B", 20.f, 0.f);
  lay("Bumpy", 40.f, 0.5f);
  // Puts the new colliders into the Bullet world without running a step.
  physics.resolve();
  std::vector<const btCollisionShape*> shapes;
  btCollisionObjectArray& objects = physics.bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) shapes.push_back(objects[i]->getCollisionShape());
  // Sharing is for shapes: there are still three collision objects, read here in the order they
  // were laid, A, B and Bumpy.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0], shapes[1]);
  EXPECT_NE(shapes[0], shapes[2]);
  // Rays find each where it lies.
  engine::RaycastHit hit;
  // Comes down at (4, 4) in B's own frame, on the edge its two triangles share. A and B have the
  // same shape, so B can be found here only through its own object's transform.
  ASSERT_TRUE(engine::Physics::raycast(Vec3(24.f, 5.f, 4.f), Vec3(0.f, -1.f, 0.f), 10.f, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "B");
  EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
}

// Counts a trigger's enters without a word of text, so that counting allocates nothing.
class EnterCount : public engine::Component {
  ENGINE_COMPONENT(EnterCount)
 public:
  int enters = 0;
  void onTriggerEnter(engine::Collider&) override { ++enters; }
};

// What happens to a trigger while it is switched off, before it comes back on.
struct WhileOff {
  const char* name;
  std::function<void(engine::GameObject& zone)> change;
  int nearEnters, farEnters;  // its enters with the body inside its old place and the far one
};

// GoogleTest calls this to describe a parameter, so a failing case shows its name instead of the
// raw bytes of the struct.
void PrintTo(const WhileOff& c, std::ostream* os) {
  *os << c.name;
}

class TriggerBackOnTest : public PhysicsWorldTest,
                          public ::testing::WithParamInterface<WhileOff> {};

// A trigger switched off is kept as it was built, and switched on again as what it is
// now: one that was left alone comes back where it was; one that grew, moved or went to a
// layer that meets nothing comes back as such.
TEST_P(TriggerBackOnTest, ComesBackAsItIsNow) {
  const WhileOff& c = GetParam();
  engine::Scene& s = emptyScene();
  engine::PhysicsLayers::setCollision(0, 9, false);
  engine::GameObject& zone = staticBox(s, "Zone", Vec3(0.f), Vec3(2.f), 0, true);
  auto* count = zone.addComponent<EnterCount>();
  // The zone covers x from -1 to 1. Near sits inside it at 0, and Far spans 2.5 to 3.5, outside
  // until the zone grows or moves.
  for (const auto& [name, x] : {std::pair{"Near", 0.f}, std::pair{"Far", 3.f}}) {
    engine::Rigidbody& body = boxBody(s, name, Vec3(x, 0.f, 0.f), Vec3(1.f), 10.f);
    body.useGravity = false;
    body.gameObject().addComponent<ContactLog>();
  }
  // Reads the enters from the body's side, as the zone's own counter cannot tell which body came
  // in.
  auto entersOf = [&](const char* name) {
    int n = 0;
    for (const std::string& e : engine::Find(name)->getComponent<ContactLog>()->events)
      n += e == "enter:Zone";
    return n;
  };
  steps(2);
  ASSERT_EQ(count->enters, 1);
  zone.setActive(false);
  // Lets the world run with the zone off before anything about it changes, so the change meets a
  // trigger that is already out of use.
  steps(2);
  c.change(zone);
  zone.setActive(true);
  steps(2);
  // Near already had one enter before the switch, which is taken off here. Far had none, as the
  // count of 1 above shows.
  EXPECT_EQ(entersOf("Near") - 1, c.nearEnters);
  EXPECT_EQ(entersOf("Far"), c.farEnters);
}

// Grown and ScaledUp both make the zone 6 m wide, from -3 to 3, which takes in Far's near side at
// 2.5 and keeps Near. Moved covers 2 to 4, so it gains Far and loses Near. The bodies stay on
// layer 0, which does not meet layer 9, so the last case expects none.
INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerBackOnTest,
    ::testing::Values(
        WhileOff{"Untouched", [](engine::GameObject&) {}, 1, 0},
        WhileOff{"Grown",
                 [](engine::GameObject& z) {
                   z.getComponent<engine::BoxCollider>()->size = Vec3(6.f, 2.f, 2.f);
                 },
                 1, 1},
        WhileOff{"Moved",
                 [](engine::GameObject& z) { z.transform().setPosition(Vec3(3.f, 0.f, 0.f)); }, 0,
                 1},
        WhileOff{"ScaledUp", [](engine::GameObject& z) { z.transform().setLocalScale(Vec3(3.f)); },
                 1, 1},
        WhileOff{"OnALayerThatMeetsNothing", [](engine::GameObject& z) { z.setLayer(9); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What the object pool does to a cassette's trigger: switched off and on again over and
// over, it meets the body inside it each time, and once built it costs not one allocation.
TEST_F(PhysicsWorldTest, ATriggerSwitchedOnAgainBuildsNothing) {
  engine::Scene& s = emptyScene();
  engine::GameObject& zone = staticBox(s, "Zone", Vec3(0.f), Vec3(2.f), 0, true);
  auto* count = zone.addComponent<EnterCount>();
  engine::Rigidbody& body = boxBody(s, "Body", Vec3(0.f), Vec3(1.f), 10.f);
  body.useGravity = false;
  steps(2);
  for (int round = 1; round <= 4; ++round) {
    zone.setActive(false);
    steps(1);
    // Measures the switching on and the step that follows it; the switching off has been dealt
    // with before.
    const long allocated = testing_support::allocationsDuring([&] {
      zone.setActive(true);
      steps(1);
    });
    // One enter from the first build plus one for each round so far: after round 4 the count is 5.
    EXPECT_EQ(count->enters, round + 1);
    // The first round may still allocate, for instance while containers grow to their working
    // size. From the second on, the count must be zero.
    if (round > 1) {
      EXPECT_EQ(allocated, 0) << "round " << round;
    }
  }
}

// Destroyed while switched off, the kept object goes with it.
TEST_F(PhysicsWorldTest, ATriggerDestroyedWhileOffLeavesNothingBehind) {
  engine::Scene& s = emptyScene();
  engine::GameObject& zone = staticBox(s, "Zone", Vec3(0.f), Vec3(2.f), 0, true);
  steps(1);
  zone.setActive(false);
  steps(1);
  engine::Destroy(&zone);
  steps(1);
  // The zone was the scene's one collider, so anything still counted here would be its leftover.
  // Bullet is asked directly because a disabled trigger would not show up through callbacks.
  EXPECT_EQ(s.extension<engine::PhysicsWorld>().bullet().getNumCollisionObjects(), 0);
}

}  // namespace
