/*
 * Tests the electric shield from switching on to blowing up what it touches, and the pitch of the
 * aura's hum. SpawnElectricDestroyer activates the trigger volume under the car, sets
 * electricActive and spawns the aura; controller updates then count ticks in electroelapsed until
 * flag and volume go off. In the touching cases a moving body meets the sphere in the physics
 * step, and the destroyer removes it, adds time, counts it and takes a burst from the pool.
 * Controller, score and pool are shared by the cases of a loop, so each case sets or records what
 * it compares.
 */
#include "game/traffic/ElectricDestroying.h"

#include "engine/core/QuatMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/GameController.h"
#include "game/score/CassetteFixture.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/ElectricAuraPitch.h"

using namespace engine;
using namespace game;

namespace {

// The shield on a fixture car: its tap target's first child is the destroyer
// volume; traffic is stood in for by fixture bodies driven into it.
class ElectricDestroyingTest : public testing_support::CassetteFixture {
 protected:
  void SetUp() override {
    CassetteFixture::SetUp();
    makeCassetteScene();
    BuildScope build(scene());
    GameObject& car = *controller->Car;
    // The car is turned by 30 degrees so that an aura left unrotated would fail the rotation
    // check.
    car.transform().setPositionAndRotation(Vec3(0.f, 0.f, 0.f), QuatMath::Euler(0.f, 30.f, 0.f));
    GameObject& target = scene().createObject("CarClickTarget", &car.transform());
    GameObject& volume = scene().createObject("ShieldDestroyer", &target.transform());
    auto* sphere = volume.addComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 4.f;
    destroyer = volume.addComponent<ElectricDestroying>();
    // Starts inactive, so finding it active later shows that the spawn call switched it on.
    volume.setActive(false);
    controller->CarClickTargetSpawned = &target;
    controller->ElectroAura = plainTemplate("ElectroAura");
  }
  // Quarter-second frames with the controller's frame update: two make a tick.
  void ticks(int n) {
    for (int i = 0; i < 2 * n; ++i) {
      loop.frame(0.25);
      controller->update();
    }
  }
  bool volumeActive() const { return destroyer->gameObject().activeSelf(); }
  // A body that drives into the shield from 12 m ahead, its collider on itself or on a child.
  Ref<GameObject> trafficCar(const std::string& tag, bool colliderOnChild = false) {
    GameObject& o = scene().createObject("AICar");
    o.setTag(tag);
    o.setLayer(21);
    o.transform().setPosition(Vec3(0.f, 0.5f, 12.f));
    GameObject& holder = colliderOnChild ? scene().createObject("Body", &o.transform()) : o;
    holder.setLayer(21);
    holder.addComponent<BoxCollider>()->size = Vec3(2.f, 1.4f, 4.f);
    auto* body = o.addComponent<Rigidbody>();
    // Gravity would lower the car on its way in, and the burst's height is checked against the
    // starting height.
    body->useGravity = false;
    // The box reaches 2 m ahead of its centre and the sphere's radius is 4 m, so they meet near z
    // = 6, after about 0.3 s at 20 m/s.
    body->setVelocity(Vec3(0.f, 0.f, -20.f));
    return &o;
  }

  ElectricDestroying* destroyer = nullptr;
};

TEST_F(ElectricDestroyingTest, TheShieldComesOnWithItsAuraAndLastsTwentyTwoTicks) {
  controller->SpawnElectricDestroyer();
  EXPECT_TRUE(controller->electricActive);
  EXPECT_TRUE(volumeActive());
  GameObject* aura = controller->ElectroAuraSpawned.get();
  ASSERT_TRUE(aura);
  const Transform& car = controller->Car->transform();
  EXPECT_EQ(aura->transform().parent(), &car);
  EXPECT_LT(glm::distance(aura->transform().position(), car.position() + Vec3(0.f, 1.f, 0.f)),
            1e-4f);
  EXPECT_LT(QuatMath::Angle(aura->transform().rotation(), car.rotation()), 0.01f);

  ticks(21);
  EXPECT_TRUE(controller->electricActive);
  EXPECT_EQ(controller->electroelapsed, 21);
  // The 22nd half-second tick ends the shield, 11 seconds after it came on, and resets the counter
  // for the next one.
  ticks(1);
  EXPECT_FALSE(controller->electricActive);
  EXPECT_EQ(controller->electroelapsed, 0);
  EXPECT_FALSE(volumeActive());
  EXPECT_TRUE(controller->ElectroAuraSpawned) << "the aura is left to fade by itself";
}

TEST_F(ElectricDestroyingTest, ASecondElectroCassetteGivesTheFullTimeAgainAndANewAura) {
  controller->SpawnElectricDestroyer();
  Ref<GameObject> first = controller->ElectroAuraSpawned;
  ticks(15);
  controller->SpawnElectricDestroyer();
  EXPECT_EQ(controller->electroelapsed, 0);
  EXPECT_TRUE(controller->electricActive);
  // A frame of zero length completes the pending removal without adding time towards a tick.
  loop.frame(0.0);
  EXPECT_FALSE(first) << "the old aura is removed";
  ASSERT_TRUE(controller->ElectroAuraSpawned);
  ticks(21);
  EXPECT_TRUE(controller->electricActive) << "36 ticks after the first, 21 after the second";
  ticks(1);
  EXPECT_FALSE(controller->electricActive);
  EXPECT_FALSE(volumeActive());
}

TEST_F(ElectricDestroyingTest, WhatTheShieldTouchesIsBlownUpUnlessItIsPolice) {
  struct Case {
    const char* name;
    const char* tag;
    bool colliderOnChild;
    bool shieldOn;
    const char* state;
    int extraPoints;
    bool destroyed;
  };
  // Extra points scale the time and the popup but not the car count: with 2, TimeLeft goes from 5
  // to 7 and "+2" is shown, while CarsBlownUp is 1.
  const Case cases[] = {
      {"a traffic car", "Untagged", false, true, "playing", 1, true},
      {"a traffic car in a turbo", "Untagged", false, true, "playing", 2, true},
      {"a car whose body is a child", "Untagged", true, true, "playing", 1, true},
      {"police", "cop", false, true, "playing", 1, false},
      {"the shield is off", "Untagged", false, false, "playing", 1, false},
      {"after the run", "Untagged", false, true, "gameover", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->MainGameState = "playing";
    controller->SpawnElectricDestroyer();
    // Clears only the flag and leaves the volume active, so the case shows that the flag alone
    // keeps a touched car whole.
    controller->electricActive = c.shieldOn;
    controller->MainGameState = c.state;
    controller->ExtraPoints = c.extraPoints;
    score->TimeLeft = 5;
    score->CarsBlownUp = 0;
    const size_t smallBefore = popups("small").size();
    const long burstsBefore = pool->handOuts();
    // The animation is put near its end; a time below 0.9 afterwards can then only mean that the
    // blast restarted it.
    controller->AnimatorComp->Play("screenflashmild", -1, 0.9f);
    Ref<GameObject> car = trafficCar(c.tag, c.colliderOnChild);
    const Vec3 start = car->transform().position();
    // Ends when the car is gone or has crossed the shield; the limit of 60 frames covers the 18 m
    // to z = -6, which take 0.9 s.
    for (int i = 0; i < 60 && car && car->transform().position().z > -6.f; ++i)
      loop.frame(1.0 / 60.0);
    loop.frame(1.0 / 60.0);
    // The reference turns empty once its object is removed, so it tells whether the car was
    // destroyed.
    EXPECT_EQ(!car, c.destroyed);
    EXPECT_EQ(score->TimeLeft, 5 + (c.destroyed ? c.extraPoints : 0));
    EXPECT_EQ(score->CarsBlownUp, c.destroyed ? 1 : 0);
    const auto small = popups("small");
    ASSERT_EQ(small.size(), smallBefore + (c.destroyed ? 1 : 0));
    if (c.destroyed) {
      EXPECT_EQ(small.back(), "+" + std::to_string(c.extraPoints));
      EXPECT_EQ(pool->handOuts(), burstsBefore + 1);
      GameObject* burst = destroyer->DestroyExplosionParticleSpawned.get();
      ASSERT_TRUE(burst);
      EXPECT_EQ(burst->name(), ElectricDestroying::kBurstTag);
      EXPECT_TRUE(burst->getComponent<AudioSource>()->isPlaying());
      // Two metres above where the car was blown up, somewhere on its way in.
      const Vec3 p = burst->transform().position();
      EXPECT_NEAR(p.y, start.y + 2.f, 1e-3f);
      EXPECT_LT(p.z, start.z);
      EXPECT_LT(controller->AnimatorComp->normalizedTime(), 0.9f);
    } else {
      EXPECT_EQ(pool->handOuts(), burstsBefore);
      if (car) Destroy(car.get());
    }
    controller->MainGameState = "playing";
    controller->electricActive = false;
    loop.frame(1.0 / 60.0);
  }
}

TEST_F(ElectricDestroyingTest, TheHumPlaysFromTheStartAndDropsWithSlowMotion) {
  GameObject& aura = scene().createObject("ElectroAura");
  {
    BuildScope build(scene());
    auto* hum = aura.addComponent<AudioSource>();
    hum->clip = blip();
    hum->loop = true;
    // With automatic play off, a playing hum must have been started by ElectricAuraPitch. It is
    // checked before any frame has run.
    hum->playOnAwake = false;
    aura.addComponent<ElectricAuraPitch>();
  }
  auto* hum = aura.getComponent<AudioSource>();
  EXPECT_TRUE(hum->isPlaying());
  const float scales[] = {1.f, 0.5f, 0.2f};
  for (float scale : scales) {
    controller->TimeControl = scale;
    frames(2);
    // The pitch is 0.85 times the time factor: 0.5 gives 0.425 and 0.2 gives 0.17.
    EXPECT_NEAR(hum->pitch, scale * 0.85f, 1e-5f) << "time factor " << scale;
  }
}

}  // namespace
