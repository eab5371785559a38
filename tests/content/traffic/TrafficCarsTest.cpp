/*
 * Builds traffic cars on a flat test road and checks them as assembled objects and as moving ones.
 * Some tests only inspect parts, sounds and the table of kinds; the others step frames and watch
 * braking, collisions, waypoint sensing and lane keeping. The game state written to the controller
 * decides whether the cars stand or drive, so the moving tests depend on it being set before their
 * frames run.
 */
#include "content/traffic/TrafficCars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/traffic/BrakeLights.h"
#include "content/traffic/TrafficKinds.h"
#include "content/traffic/TriggerRelay.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/CollisionMatrix.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/AICar.h"
#include "game/traffic/Breaking.h"
#include "game/traffic/NearMiss.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "tests/engine/physics/PhysicsTestFixture.h"
#include "tests/engine/physics/PhysicsTestObjects.h"

using namespace engine;
using namespace content;
namespace layers = game::layers;
namespace names = game::names;

namespace {

// Call road() before using gc, which it fills in. Each call makes a new controller, so a test that
// calls it repeatedly must not keep objects from the earlier scene.
class TrafficCarsTest : public physics_test::PhysicsFixture {
 protected:
  // A flat road, the controller in "playing" (not running its own frame) and the
  // partners a traffic car's zone looks for.
  // `ahead` metres of it lie ahead of the origin. It is laid in short slabs: the
  // wheels' rays find the top of a very long box only roughly.
  Scene& road(float ahead = 200.f) {
    Scene& s = emptyScene();
    game::CollisionMatrix::apply();
    // Each slab is 100 m long and centred 50 m past z, with its top at y = 0. The default length
    // gives four slabs, from -200 to 200.
    for (float z = -200.f; z < ahead; z += 100.f)
      physics_test::staticBox(s, "Ground", Vec3(0.f, -0.5f, z + 50.f), Vec3(40.f, 1.f, 100.f));
    BuildScope build(s);
    gc = s.createObject("GameController").addComponent<game::GameController>();
    gc->setEnabled(false);
    gc->MainGameState = "playing";
    s.createObject("ScoreKeeper").addComponent<game::ScoreKeeping>()->setEnabled(false);
    s.createObject("TextTimeLeft").addComponent<Animator>();
    return s;
  }
  GameObject& place(int kind, const Vec3& at, const std::string& lane = "L2") {
    GameObject* car = Instantiate(trafficCar(kind, group), at, identityQuat());
    // Tagged before any frame runs, because the car's lane tag has to match the tag of the posts
    // it is meant to follow.
    car->setTag(lane);
    return *car;
  }
  game::GameController* gc = nullptr;
  // Handed to every car that place() makes, so the sound test can compare each source's output
  // with this one pointer.
  AudioMixerGroupPtr group = std::make_shared<AudioMixerGroup>("Traffic", nullptr);
};

TEST_F(TrafficCarsTest, EveryKindIsAFullCarWithItsDriverZonesAndSounds) {
  const auto& kinds = trafficKinds();
  ASSERT_GE(kinds.size(), 8u);
  road();
  for (int kind = 0; kind < static_cast<int>(kinds.size()); ++kind) {
    SCOPED_TRACE(kinds[kind].name);
    // Spaced 30 m apart along the road, so that the kinds do not overlap.
    GameObject& car = place(kind, Vec3(0.f, 0.f, 30.f * kind));
    EXPECT_TRUE(car.getComponent<game::AICar>());
    EXPECT_TRUE(car.getComponent<game::KVR_Drivetrain>());
    EXPECT_TRUE(car.getComponent<Rigidbody>());
    EXPECT_GE(car.getComponents<AudioSource>().size(), 2u);
    // Every sound of the car, the near-miss zone's too, sits under the traffic's group.
    for (AudioSource* source : car.getComponentsInChildren<AudioSource>(true))
      EXPECT_EQ(source->outputAudioMixerGroup, group) << source->gameObject().name();
    Transform* body = car.transform().find(names::kTrafficCarBody);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->gameObject().layer(), layers::kTrafficNearMiss);
    Transform* zone = car.transform().find("NearMissZone");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->gameObject().layer(), layers::kTrafficNearMiss);
    EXPECT_FALSE(zone->gameObject().compareTag(game::tags::kCop));
    EXPECT_GE(zone->gameObject().getComponent<game::NearMiss>()->hornsounds.size(), 4u);
    ASSERT_TRUE(car.transform().find("Sensor"));
    // The car is an instantiated copy, so its relay must point at the copy's own driver and not at
    // that of the object it was copied from.
    EXPECT_EQ(
        car.transform().find("Sensor")->gameObject().getComponent<TriggerRelay>()->target.get(),
        car.getComponent<game::AICar>());
    ASSERT_TRUE(car.transform().find("Breaking"));
    EXPECT_TRUE(car.transform().find("Breaking")->gameObject().getComponent<game::Breaking>());
    EXPECT_GE(kinds[kind].topSpeed, 70.f);
    EXPECT_LE(kinds[kind].topSpeed, 140.f);
  }
}

TEST_F(TrafficCarsTest, KindsDifferInOutlineFirst) {
  // No two kinds share both length and height to within 15 cm, except the taxi,
  // which is told by its paint and its lit roof sign.
  const auto& kinds = trafficKinds();
  for (size_t a = 0; a < kinds.size(); ++a)
    for (size_t b = a + 1; b < kinds.size(); ++b) {
      if (kinds[a].shape == TrafficShape::Taxi || kinds[b].shape == TrafficShape::Taxi) continue;
      // Both measures must be close for two kinds to count as alike: equal lengths with heights 30
      // cm apart still pass.
      const bool same = std::fabs(kinds[a].length - kinds[b].length) < 0.15f &&
                        std::fabs(kinds[a].height - kinds[b].height) < 0.15f;
      EXPECT_FALSE(same) << kinds[a].name << " and " << kinds[b].name;
    }
  // Heavy vehicles never appear in the fast lanes 1 and 3.
  for (const TrafficKind& k : kinds)
    if (k.length > 6.f) {
      // Indices 0 and 2 hold the weights of lanes 1 and 3. As long as weights are not negative, a
      // sum of zero means that both are zero.
      EXPECT_EQ(k.laneWeight[0] + k.laneWeight[2], 0) << k.name;
    }
}

TEST_F(TrafficCarsTest, ACarStandsOnTheRoadAndBrakeLightsFollowItsBrake) {
  road();
  // Changed from "playing" before the car exists, so it is braked from its first frame and the
  // drop from 2 m ends in a standing car.
  gc->MainGameState = "inmenu";
  GameObject& car = place(0, Vec3(0.f, 2.f, 0.f));
  frames(120);
  EXPECT_NEAR(car.transform().position().y, 0.f, 0.3f);
  auto* drive = car.getComponent<game::KVR_Drivetrain>();
  auto* lights = car.getComponent<BrakeLights>();
  EXPECT_EQ(drive->inputBrake, 1.f);  // outside play it stands braked
  // Compares material pointers: the lamps must use the very material stored as on, not a
  // lookalike.
  EXPECT_EQ(lights->lamps->sharedMaterial, lights->on);
  gc->MainGameState = "playing";
  frames(120);
  EXPECT_EQ(drive->inputBrake, 0.f);
  EXPECT_EQ(lights->lamps->sharedMaterial, lights->off);
  EXPECT_GT(drive->speed, 20.f);
}

TEST_F(TrafficCarsTest, ThePlayersCarRunsIntoATrafficCarsBody) {
  Scene& s = road();
  GameObject& car = place(1, Vec3(0.f, 0.f, 20.f));
  frames(30);
  GameObject& player = s.createObject("Player");
  player.setLayer(layers::kPlayerCar);
  player.transform().setPosition(Vec3(0.f, 0.8f, 0.f));
  GameObject& body = physics_test::staticBox(s, names::kPlayerCarBody, Vec3(0.f),
                                             Vec3(1.8f, 1.f, 4.f), layers::kPlayerCar);
  body.transform().setParent(&player.transform(), false);
  auto* rigid = player.addComponent<Rigidbody>();
  rigid->mass = 1500.f;
  // Without gravity the player stays at 0.8 m. Its box is 1 m high, so the underside clears the
  // road by 0.3 m and does not scrape it.
  rigid->useGravity = false;
  auto* log = player.addComponent<physics_test::ContactLog>();
  frames(1);
  rigid->setVelocity(Vec3(0.f, 0.f, 30.f));
  frames(60);
  bool hitTraffic = false;
  // The layer alone would not do, since the near-miss zone shares it with the body. The name tells
  // a real hit on the car from a touch of its zone.
  for (const Collision& c : log->collisions)
    hitTraffic |= c.gameObject->name() == names::kTrafficCarBody &&
                  c.gameObject->layer() == layers::kTrafficNearMiss;
  EXPECT_TRUE(hitTraffic) << ::testing::PrintToString(log->events);
  (void)car;
}

TEST_F(TrafficCarsTest, ItsSensorFindsThePostsOfItsLaneAhead) {
  Scene& s = road();
  for (int i = 1; i <= 4; ++i)
    for (const char* lane : {"L2", "L3"}) {
      // The second letter of the tag picks the side: L2 posts stand at x = 0 and L3 posts at 3.6,
      // in rows at 24, 48, 72 and 96 m.
      GameObject& post = physics_test::staticBox(
          s, std::string("Post") + lane + std::to_string(i),
          Vec3(lane[1] == '2' ? 0.f : 3.6f, 0.f, 24.f * static_cast<float>(i)), Vec3(2.5f),
          layers::kTrafficWaypoints, true);
      post.setTag(lane);
    }
  GameObject& car = place(0, Vec3(0.f, 0.f, 0.f), "L2");
  auto* driver = car.getComponent<game::AICar>();
  frames(30);
  // Fatal, because the loop below would pass without checking anything if no post had been found.
  ASSERT_FALSE(driver->Waypoints.empty());
  for (const auto& w : driver->Waypoints) EXPECT_EQ(w->tag(), "L2");
  // The car starts at the origin and has not yet passed the first post, so the nearest one of its
  // lane must be next.
  EXPECT_EQ(driver->NextWaypoint, Vec3(0.f, 0.f, 24.f));
}

// Every kind, started a metre off its lane and turned a few degrees away from it,
// settles onto the line of its posts and stays there: the driver's eager steering
// must not make it weave into the next lanes.
TEST_F(TrafficCarsTest, EveryKindSettlesIntoItsLaneWithoutWeaving) {
  struct Start {
    float offset;  // metres right of the posts' line
    float yaw;     // degrees, positive to the right
  };
  // The first two starts mirror each other and point away from the line. The third points back
  // towards it, which tests for overshooting.
  const Start starts[] = {{1.f, 4.f}, {-1.f, -4.f}, {0.5f, -3.f}};
  for (int kind = 0; kind < static_cast<int>(trafficKinds().size()); ++kind)
    for (const Start& start : starts) {
      SCOPED_TRACE(trafficKinds()[kind].name + " from " + std::to_string(start.offset) + " m, " +
                   std::to_string(start.yaw) + " degrees");
      // A new road for each start, so no earlier car or post is in the way. The 40 posts reach 960
      // m, just inside its 1000 m.
      Scene& s = road(1000.f);
      for (int i = 1; i <= 40; ++i)
        physics_test::staticBox(s, "Post" + std::to_string(i),
                                Vec3(0.f, 0.f, 24.f * static_cast<float>(i)), Vec3(2.5f),
                                layers::kTrafficWaypoints, true)
            .setTag("L2");
      GameObject& car = place(kind, Vec3(start.offset, 1.f, 0.f), "L2");
      car.transform().setRotation(QuatMath::Euler(0.f, start.yaw, 0.f));
      frames(1);
      gc->MainGameState = "playing";
      float widest = 0.f, latest = 0.f;
      for (int frame = 0; frame < 12 * 60; ++frame) {
        frames(1);
        const float x = std::fabs(car.transform().position().x);
        widest = std::max(widest, x);
        // The widest swing counts from the start, but the settled value only after the first 480
        // of 720 frames, when the initial offset should have been steered out.
        if (frame > 8 * 60) latest = std::max(latest, x);
      }
      // A car that hardly moved could stay within the limits below without having steered at all.
      EXPECT_GT(car.transform().position().z, 150.f) << "it did not get going";
      // 1.8 m is half the 3.6 m between lanes in the sensor test, so beyond it the car's centre
      // would be nearer to the next lane.
      EXPECT_LT(widest, 1.8f) << "it swung out of its lane";
      EXPECT_LT(latest, 1.f) << "it did not settle on its lane";
    }
}

}  // namespace
