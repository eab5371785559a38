/*
 * Sets the chase camera's anchors and the car's values by hand, then compares the position, angles
 * and field of view the camera arrives at. The component is disabled, so run() advances the clock
 * by a frame and calls lateUpdate() itself. Most values are eased, which is why many tests run for
 * seconds before they read a result, while a run of a single frame shows what takes effect at
 * once. The camera rig at the end is tested through the normal loop instead.
 */
#include "game/vehicle/KVR_Camera.h"

#include <cmath>

#include "engine/core/QuatMath.h"
#include "engine/render/Camera.h"
#include "game/menus/PlayerSettings.h"
#include "game/vehicle/CameraRig.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// The chase camera with its anchors placed by hand around a car at the origin,
// held still so each test runs its after-frame step itself.
class KVR_CameraTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameController& gc = makeController();
    KVR_Drivetrain& car = makeCar();
    GameObject& o = scene().createObject("CarCamera");
    lens = o.addComponent<Camera>();
    cam = o.addComponent<KVR_Camera>();
    cam->setEnabled(false);
    cam->playerCar = &car.gameObject();
    cam->MainCar = &car.gameObject();
    cam->drivetrain = &car;
    cam->GameControllerScript = &gc;
    cam->Cam = lens;
    cam->MainCam = &anchor("MainCam", {0.f, 8.f, -10.f});
    // The turn anchors stand 4 to either side of MainCam, and the look points 2 to either side of
    // MidLook. The steering test divides by these distances.
    cam->LeftTurnCam = &anchor("LeftTurnCam", {-4.f, 8.f, -10.f});
    cam->RightTurnCam = &anchor("RightTurnCam", {4.f, 8.f, -10.f});
    cam->MidLook = &anchor("MidLook", {0.f, 1.f, 10.f});
    cam->LeftLook = &anchor("LeftLook", {-2.f, 1.f, 10.f});
    cam->RightLook = &anchor("RightLook", {2.f, 1.f, 10.f});
    cam->StartCam = &anchor("StartCam", {20.f, 2.f, 20.f});
    cam->StartCamIntro = &anchor("StartCamIntro", {25.f, 2.f, 20.f});
    cam->StartLook = &anchor("StartLook", {0.f, 0.f, 0.f});
    cam->CrashCam = &anchor("CrashCam", {30.f, 9.f, 0.f});
    cam->CrashLook = &anchor("CrashLook", {30.f, 0.f, 20.f});
    cam->camStartAnim = 1.f;  // the chase view
    cam->camStartAnimIntro = 1.f;
    cam->WiggleAmp = 0.f;  // no wiggle: the angles can be read exactly
  }
  GameObject& anchor(const std::string& name, const Vec3& at) {
    GameObject& a = scene().createObject(name);
    a.transform().setPosition(at);
    return a;
  }
  void run(double secondsOfFrames) {
    // Adding 0.5 rounds to the nearest whole frame, so 1.0 / 60.0 gives one frame even if the
    // product falls just short of 1.
    for (int i = 0; i < static_cast<int>(secondsOfFrames * 60.0 + 0.5); ++i) {
      // The clock must advance first, so that lateUpdate() eases by the time of this frame.
      loop.frame(1.0 / 60.0);
      cam->lateUpdate();
    }
  }
  Vec3 position() const { return cam->transform().position(); }
  // Degrees, folded into -180..180.
  static float folded(float a) { return std::remainder(a, 360.f); }

  Camera* lens = nullptr;
  KVR_Camera* cam = nullptr;
};

TEST_F(KVR_CameraTest, SpeedViewRoundsHalvesToEven) {
  struct Case {
    float speed;
    float fovextra;
    float fov;
  };
  // The unrounded values beside the rows fit (100 + speed) / 12 - fovextra / 2: for 200 and 1 that
  // is 25 - 0.5 = 24.5. This goes down to 24 while 25.5 goes up to 26, so rounding every half
  // upwards would fail the first row.
  const Case cases[] = {{200.f, 1.f, 24.f},    // 24.5
                        {200.f, -1.f, 26.f},   // 25.5
                        {0.f, 0.f, 8.f},       // 8.33
                        {206.f, 0.f, 26.f},    // 25.5
                        {300.f, -5.f, 36.f}};  // 35.83
  for (const Case& c : cases) {
    drive->speed = c.speed;
    cam->fovextra = c.fovextra;
    run(1.0 / 60.0);
    EXPECT_EQ(cam->fov, c.fov) << c.speed << " km/h, extra " << c.fovextra;
  }
}

// The shake of a turbo at speed, as the camera's angles away from a still camera's;
// REDUCE FLASHING holds the camera still.
TEST_F(KVR_CameraTest, ReduceFlashingTakesTheShakeAway) {
  drive->speed = 250.f;
  drive->turboIsOn = true;
  run(4.0);  // every ease has settled
  // Taken while WiggleAmp is still 0, so any later angle from this rotation comes from the shake
  // alone.
  const Quat still = cam->transform().rotation();
  cam->WiggleAmp = 0.3f;
  run(0.5);
  const float shaking = QuatMath::Angle(cam->transform().rotation(), still);
  EXPECT_GT(shaking, 0.05f) << "the turbo shakes the camera";

  auto* settings = scene().createObject("PlayerSettings").addComponent<PlayerSettings>();
  // WiggleAmp stays at 0.3 and the turbo stays on, so only the setting can be what holds the
  // camera still.
  settings->SetReduceFlashing(true);
  // Every frame is checked, because a shake passes through its rest position and could look still
  // in a single sample.
  for (int i = 0; i < 30; ++i) {
    run(1.0 / 60.0);
    ASSERT_LT(QuatMath::Angle(cam->transform().rotation(), still), 1e-3f)
        << "frame " << i;
  }
}

TEST_F(KVR_CameraTest, CameraRisesWithSpeedAndTheViewCapsAt29) {
  run(3.0);
  EXPECT_LT(glm::distance(position(), Vec3(0.f, 3.f, -10.f)), 1e-3f);  // 5 below MainCam
  EXPECT_NEAR(lens->fieldOfView, 8.f, 1e-3f);
  drive->speed = 300.f;
  run(5.0);
  // At this speed the 5 taken off the height at standstill is gone, and the camera stands at
  // MainCam's own height.
  EXPECT_LT(glm::distance(position(), Vec3(0.f, 8.f, -10.f)), 1e-3f);
  // The table above has speed 300 asking for a view well over 29, so it is the cap that decides
  // here.
  EXPECT_EQ(cam->fovdampened, 29.f);
  EXPECT_NEAR(lens->fieldOfView, 29.f, 1e-4f);
}

TEST_F(KVR_CameraTest, StartViewIsWideAndStandsAtTheStartPoints) {
  cam->camStartAnim = 0.f;
  cam->camStartAnimIntro = 0.f;
  run(1.0);
  EXPECT_LT(glm::distance(position(), Vec3(25.f, 2.f, 20.f)), 1e-4f);
  EXPECT_NEAR(lens->fieldOfView, 65.f, 1e-4f);
  // Moves the camera from StartCamIntro to StartCam. One frame is enough to arrive, so this change
  // is not eased.
  cam->camStartAnimIntro = 1.f;
  run(1.0 / 60.0);
  EXPECT_LT(glm::distance(position(), Vec3(20.f, 2.f, 20.f)), 1e-4f);
  EXPECT_EQ(cam->wheretolook, Vec3(0.f));
}

TEST_F(KVR_CameraTest, HandbrakeTurnBanksByHalfTheClamp) {
  drive->inputHandbrake = 1.4f;
  drive->inputSteering = 0.8f;
  run(8.0);
  // The turn angle settles on 25 and the camera's own roll on half of that, 12.5.
  EXPECT_NEAR(cam->currentRotationAngleZ, 25.f, 1e-2f);
  EXPECT_NEAR(folded(cam->transform().localEulerAngles().z), 12.5f, 1e-2f);
  drive->inputSteering = -0.8f;
  run(8.0);
  // An angle of -12.5 may be read back as 347.5; folding it keeps the sign comparable.
  EXPECT_NEAR(folded(cam->transform().localEulerAngles().z), -12.5f, 1e-2f);
  // Steering stays at -0.8, so the bank has to come from the handbrake and not from steering
  // alone.
  drive->inputHandbrake = 0.f;
  run(8.0);
  EXPECT_NEAR(folded(cam->transform().localEulerAngles().z), 0.f, 1e-2f);
}

TEST_F(KVR_CameraTest, SlowMotionNarrowsTheViewAndLowersThePitch) {
  drive->speed = 120.f;
  run(6.0);
  const float fov = lens->fieldOfView;
  const float pitch = folded(cam->transform().localEulerAngles().x);
  controller->TimeControl = 0.2f;
  // Both offsets are there in full after a single frame, so slow motion acts on top of the eased
  // values and is not eased in itself.
  run(1.0 / 60.0);
  EXPECT_NEAR(lens->fieldOfView, fov - 3.2f, 1e-3f);
  EXPECT_NEAR(folded(cam->transform().localEulerAngles().x), pitch + 0.4f, 1e-3f);
}

TEST_F(KVR_CameraTest, SteeringDrawsTheCameraAsideAndReleasesSlowly) {
  drive->inputSteerdamp = -0.8f;
  run(20.0);
  EXPECT_LT(glm::distance(position(), Vec3(-4.f, 3.f, -10.f)), 1e-2f);  // at LeftTurnCam
  // The difference is middle minus side, 0 - (-2) = 2, so a turn to the left gives a positive x.
  // For the camera point it is 0 - (-4) = 4.
  EXPECT_LT(glm::distance(cam->lookDiffDamp, Vec3(2.f, 0.f, 0.f)), 1e-3f);
  drive->inputSteerdamp = 0.f;
  run(0.9);
  // One smooth time after release a critically damped ease keeps about 40 %:
  // the look point uses 0.9 s, the camera point 1.9 s.
  EXPECT_NEAR(cam->lookDiffDamp.x / 2.f, 0.41f, 0.05f);
  // 0.9 s is less than half of the camera point's 1.9 s, so more than 0.6 of its offset must
  // remain. The next run adds the missing second.
  EXPECT_GT(cam->camDiffDamp.x / 4.f, 0.6f);
  run(1.0);
  EXPECT_NEAR(cam->camDiffDamp.x / 4.f, 0.41f, 0.05f);
  run(20.0);
  EXPECT_LT(glm::distance(position(), Vec3(0.f, 3.f, -10.f)), 1e-2f);
}

TEST_F(KVR_CameraTest, GameOverSwitchesToTheCrashAnchors) {
  run(2.0);
  controller->MainGameState = "gameover";  // the smoothed vectors were not jumped
  cam->fovextra = -5.f;
  run(3.0);
  // CrashCam stands at height 9; the 5 taken off at standstill applies to it as well, which gives
  // 4.
  EXPECT_LT(glm::distance(position(), Vec3(30.f, 4.f, 0.f)), 1e-3f);
  EXPECT_LT(glm::distance(cam->wheretolook, Vec3(30.f, 0.f, 20.f)), 1e-3f);
}

TEST_F(KVR_CameraTest, WithoutACarTheCameraHoldsStill) {
  cam->playerCar = nullptr;
  cam->transform().setPosition(Vec3(7.f, 7.f, 7.f));
  drive->speed = 250.f;
  run(1.0);
  EXPECT_EQ(position(), Vec3(7.f, 7.f, 7.f));
  // The speed of 250 must not reach fov either: without a car, the step leaves the view alone
  // along with the position.
  EXPECT_EQ(cam->fov, 15.f);
}

class CameraRigTest : public testing_support::GameFixture {};

TEST_F(CameraRigTest, RigTrailsTheCarsPositionAndHeadingOnly) {
  // Raises the limit on a frame's time so that the 0.5 s frame below is not cut short.
  Time::setMaximumDeltaTime(2.f);
  GameObject& car = scene().createObject("MainCar");
  auto* rig = scene().createObject("CameraRig").addComponent<CameraRig>();
  rig->playerCar = &car;
  loop.frame(0.0);  // start: the rig stands on the car
  car.transform().setPosition(Vec3(10.f, 0.f, 0.f));
  car.transform().setEulerAngles(Vec3(20.f, 90.f, 15.f));  // pitch and roll are not followed
  loop.frame(0.1);
  // 0.1 s covers 3 of the 10, a rate of 3 per second. At that rate 0.5 s would give a factor of
  // 1.5, which must be limited to 1 for the rig to stop at the car.
  EXPECT_NEAR(rig->transform().position().x, 3.f, 1e-4f);
  const Vec3 e = rig->transform().eulerAngles();
  EXPECT_NEAR(std::remainder(e.x, 360.f), 0.f, 1e-3f);
  EXPECT_NEAR(std::remainder(e.z, 360.f), 0.f, 1e-3f);
  EXPECT_GT(e.y, 10.f);
  EXPECT_LT(e.y, 45.f);
  loop.frame(0.5);  // a long frame catches up fully, never past the car
  EXPECT_NEAR(rig->transform().position().x, 10.f, 1e-4f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, 90.f, 1e-2f);
}

}  // namespace
