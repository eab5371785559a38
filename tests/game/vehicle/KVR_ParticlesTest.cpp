/*
 * Checks when wheels give off tyre smoke. The slip rule is tested alone through a static function,
 * then whole cars are built to see that the first step hangs one switched-off smoke copy under
 * each wheel, that play refreshes the emission while the menu leaves it alone, and that a car
 * without inputs logs one error and makes no smoke.
 */
#include "game/vehicle/KVR_Particles.h"

#include "engine/core/Transform.h"
#include "game/vehicle/KVR_Wheel.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::KVR_Particles;

TEST(KVR_ParticlesSlip, AWheelSmokesFromTheSlipLimitInEitherDirection) {
  struct Case {
    float forward, sideways;
    bool emits;
  };
  // Each direction is held against the limit by itself, whatever its sign: 0.2 and -0.2 stay clear
  // although together they make about 0.28. The limit counts as slipping, so 0.25 smokes and 0.249
  // does not.
  const Case cases[] = {
      {0.f, -0.3f, true},   {0.2f, -0.2f, false}, {-0.25f, 0.f, true}, {0.f, 0.25f, true},
      {0.249f, 0.f, false}, {0.f, 0.f, false},    {0.6f, 0.6f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KVR_Particles::Emits(c.forward, c.sideways, 0.25f), c.emits)
        << c.forward << ", " << c.sideways;
}

class KVR_ParticlesTest : public testing_support::CarSoundFixture {
 protected:
  // A car with four wheels, each on a child object with its visible model.
  engine::GameObject& makeWheeledCar(bool withInputs) {
    engine::GameObject& car = makeCar(withInputs);
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& w = scene().createObject("Wheel" + std::to_string(i), &car.transform());
      // The first two wheels sit at x = -1 and the others at x = 1, with z alternating between
      // -1.5 and 1.5, so no two share a position and a smoke copy under the wrong wheel is
      // noticed.
      w.transform().setLocalPosition({i < 2 ? -1.f : 1.f, 0.f, i % 2 ? 1.5f : -1.5f});
      // The object is inactive while the wheel is added, so that its model is set and it is
      // disabled before it can start.
      w.setActive(false);
      auto* wheel = w.addComponent<game::KVR_Wheel>();
      wheel->wheelModel = &scene().createObject("Model" + std::to_string(i), &w.transform());
      wheel->setEnabled(false);  // no physics here: the wheel reads no ground
      w.setActive(true);
      wheelObjects.push_back(&w);
    }
    return car;
  }
  static engine::Template smoke() {
    return {"Smoke", [](engine::Scene& s) -> engine::GameObject& {
              engine::GameObject& o = s.createObject("Smoke");
              o.addComponent<engine::ParticleSystem>();
              return o;
            }};
  }
  std::vector<engine::GameObject*> wheelObjects;
};

TEST_F(KVR_ParticlesTest, OneSmokeCopyHangsUnderEachWheelSwitchedOff) {
  engine::GameObject& car = makeWheeledCar(true);
  auto* p = car.addComponent<KVR_Particles>();
  p->wheelParticlePrefab = smoke();
  step(1);
  ASSERT_EQ(p->wheels.size(), 4u);
  ASSERT_EQ(p->createdParticles.size(), 4u);
  ASSERT_EQ(p->wheelEmissions.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::ParticleSystem* ps = p->createdParticles[i].get();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(&p->wheels[i]->gameObject(), wheelObjects[i]);
    EXPECT_EQ(ps->transform().parent(), &wheelObjects[i]->transform());
    EXPECT_EQ(ps->transform().position(), wheelObjects[i]->transform().position());
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_FALSE(p->wheelEmissions[i]);
  }
  // In play a wheel off the ground reads no slip and stays clear.
  controller->MainGameState = "playing";
  // Switched on by hand, so that finding it off again shows the component wrote it during play.
  p->createdParticles[2]->emission.enabled = true;
  step(1);
  EXPECT_FALSE(p->createdParticles[2]->emission.enabled);
  EXPECT_FALSE(loop.faulted());
}

TEST_F(KVR_ParticlesTest, TheMenuKeepsTheLastEmission) {
  engine::GameObject& car = makeWheeledCar(true);
  auto* p = car.addComponent<KVR_Particles>();
  p->wheelParticlePrefab = smoke();
  step(1);
  p->createdParticles[1]->emission.enabled = true;
  // Two frames pass without the state being set to playing, and the emission switched on by hand
  // must survive both.
  step(2);
  EXPECT_TRUE(p->createdParticles[1]->emission.enabled);
}

TEST_F(KVR_ParticlesTest, ACarWithoutInputsLogsAndShowsNoSmoke) {
  engine::GameObject& car = makeWheeledCar(false);
  auto* p = car.addComponent<KVR_Particles>();
  p->wheelParticlePrefab = smoke();
  // The counts are cleared after the car is built, so the single error expected below comes from
  // the two steps. One error rather than two also shows that the component stops after its first
  // failure.
  engine::Log::resetCounts();
  step(2);
  EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(p->createdParticles.empty());
  EXPECT_EQ(engine::Log::errorCount(), 1);
  EXPECT_EQ(engine::Log::lastMessage(), "KVR_Inputs couldn't found on this gameobject!");
}

}  // namespace
