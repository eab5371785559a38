#include "content/traffic/TrafficCars.h"

#include <gtest/gtest.h>

#include <set>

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

class TrafficCarsTest : public physics_test::PhysicsFixture {
 protected:
  // A flat road, the controller in "playing" (not running its own frame) and the
  // partners a traffic car's zone looks for.
  Scene& road() {
    Scene& s = emptyScene();
    game::CollisionMatrix::apply();
    physics_test::staticBox(s, "Ground", Vec3(0.f, -0.5f, 0.f), Vec3(40.f, 1.f, 400.f));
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
    car->setTag(lane);
    return *car;
  }
  game::GameController* gc = nullptr;
  AudioMixerGroupPtr group = std::make_shared<AudioMixerGroup>("Traffic", nullptr);
};

TEST_F(TrafficCarsTest, EveryKindIsAFullCarWithItsDriverZonesAndSounds) {
  const auto& kinds = trafficKinds();
  ASSERT_GE(kinds.size(), 8u);
  road();
  for (int kind = 0; kind < static_cast<int>(kinds.size()); ++kind) {
    SCOPED_TRACE(kinds[kind].name);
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
      const bool same = std::fabs(kinds[a].length - kinds[b].length) < 0.15f &&
                        std::fabs(kinds[a].height - kinds[b].height) < 0.15f;
      EXPECT_FALSE(same) << kinds[a].name << " and " << kinds[b].name;
    }
  // Heavy vehicles never appear in the fast lanes 1 and 3.
  for (const TrafficKind& k : kinds)
    if (k.length > 6.f) {
      EXPECT_EQ(k.laneWeight[0] + k.laneWeight[2], 0) << k.name;
    }
}

TEST_F(TrafficCarsTest, ACarStandsOnTheRoadAndBrakeLightsFollowItsBrake) {
  road();
  gc->MainGameState = "inmenu";
  GameObject& car = place(0, Vec3(0.f, 2.f, 0.f));
  frames(120);
  EXPECT_NEAR(car.transform().position().y, 0.f, 0.3f);
  auto* drive = car.getComponent<game::KVR_Drivetrain>();
  auto* lights = car.getComponent<BrakeLights>();
  EXPECT_EQ(drive->inputBrake, 1.f);  // outside play it stands braked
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
  rigid->useGravity = false;
  auto* log = player.addComponent<physics_test::ContactLog>();
  frames(1);
  rigid->setVelocity(Vec3(0.f, 0.f, 30.f));
  frames(60);
  bool hitTraffic = false;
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
      GameObject& post = physics_test::staticBox(
          s, std::string("Post") + lane + std::to_string(i),
          Vec3(lane[1] == '2' ? 0.f : 3.6f, 0.f, 24.f * static_cast<float>(i)), Vec3(2.5f),
          layers::kTrafficWaypoints, true);
      post.setTag(lane);
    }
  GameObject& car = place(0, Vec3(0.f, 0.f, 0.f), "L2");
  auto* driver = car.getComponent<game::AICar>();
  frames(30);
  ASSERT_FALSE(driver->Waypoints.empty());
  for (const auto& w : driver->Waypoints) EXPECT_EQ(w->tag(), "L2");
  EXPECT_EQ(driver->NextWaypoint, Vec3(0.f, 0.f, 24.f));
}

}  // namespace
