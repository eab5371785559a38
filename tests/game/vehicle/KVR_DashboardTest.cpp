/*
 * Checks the dashboard needles: the component keeps the angles they start with, then turns them
 * clockwise from there by the scaled speed and revs, a part of the way each frame. SetUp() loads a
 * scene of its own around the component. The car must be assigned before the first step, since
 * without one the component logs an error and switches itself off.
 */
#include "game/vehicle/KVR_Dashboard.h"

#include "engine/core/QuatMath.h"
#include "engine/core/Transform.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::KVR_Dashboard;

class KVR_DashboardTest : public testing_support::CarSoundFixture {
 protected:
  void SetUp() override {
    CarSoundFixture::SetUp();
    // The needles are hooked up inside the builder, so that the component has them when it reads
    // their starting angles.
    engine::SceneManager::registerScene("Dashboard", [this](engine::Scene& s) {
      auto& canvas = s.createObject("Canvas");
      auto& rev = s.createObject("RPMNeedle", &canvas.transform());
      rev.transform().setLocalEulerAngles({0.f, 0.f, 120.f});
      auto& speed = s.createObject("KMHNeedle", &canvas.transform());
      speed.transform().setLocalEulerAngles({0.f, 0.f, 100.f});
      dashboard = canvas.addComponent<KVR_Dashboard>();
      dashboard->RPMNeedle = &rev;
      dashboard->KMHNeedle = &speed;
    });
    engine::SceneManager::loadImmediately("Dashboard");
    // The fixture's controller went with its scene.
    controller = scene().createObject("GameController").addComponent<game::GameController>();
    controller->setEnabled(false);
  }
  float zOf(engine::GameObject& o) { return engine::QuatMath::ToEuler(o.transform().rotation()).z; }
  KVR_Dashboard* dashboard = nullptr;
};

TEST_F(KVR_DashboardTest, NeedlesSettleOnTheScaledSpeedAndRevs) {
  EXPECT_FLOAT_EQ(dashboard->orgRPMNeedleAngle, 120.f);
  EXPECT_FLOAT_EQ(dashboard->orgKMHNeedleAngle, 100.f);
  makeCar();
  dashboard->car = drivetrain;
  drivetrain->speed = 50.f;        // 60 degrees clockwise
  drivetrain->engineRPM = 2000.f;  // 60 degrees clockwise
  step(1);
  // Both readings are 1.2 times the car's values: 50 gives 60 and 2000 gives 2400. The speed
  // needle ends at 100 - 60 = 40 and the rev needle at 120 - 2400 / 40 = 60.
  EXPECT_FLOAT_EQ(dashboard->kmh, 60.f);
  EXPECT_FLOAT_EQ(dashboard->rpm, 2400.f);
  // Eased: one frame moves a needle only part of the way.
  const float early = zOf(*dashboard->KMHNeedle);
  EXPECT_LT(early, 100.f);
  EXPECT_GT(early, 40.f);
  step(300);
  EXPECT_NEAR(zOf(*dashboard->KMHNeedle), 40.f, 0.1f);
  EXPECT_NEAR(zOf(*dashboard->RPMNeedle), 60.f, 0.1f);
}

TEST_F(KVR_DashboardTest, WithoutACarItLogsItsNameOnceAndStops) {
  engine::Log::resetCounts();
  step(3);
  EXPECT_FALSE(dashboard->enabled());
  // Three steps but one error: once disabled, the component does not run again to repeat it.
  EXPECT_EQ(engine::Log::errorCount(), 1);
  EXPECT_EQ(engine::Log::lastMessage(), "Car is not selected on your KVR UI Canvas Canvas");
  EXPECT_NEAR(zOf(*dashboard->KMHNeedle), 100.f, 1e-3f);
}

}  // namespace
