/*
 * Follows the player's input from the controller to the car, and from the screen to the
 * controller. In the first group of tests the controller's state, steering, handbrake and turbo
 * are set by hand, and step() lets the inputs component smooth them and feed the drivetrain. In
 * the second group simulated presses go through a camera ray to a tap target, which raises the
 * controller's turbo request. The groups use separate fixtures and meet only in the controller's
 * fields, so the tap tests run without a car.
 */
#include "game/vehicle/KVR_Inputs.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/audio/AmbientSound.h"
#include "game/flow/LayersAndTags.h"
#include "game/flow/ScreenHalfControl.h"
#include "game/vehicle/Button3.h"
#include "game/vehicle/Button3Mesh.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class KVR_InputsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameController& gc = makeController();
    KVR_Drivetrain& car = makeCar();
    inputs = car.gameObject().addComponent<KVR_Inputs>();
    // Kept disabled so that the loop does not update it as well; step() calls update() by hand,
    // once per frame.
    inputs->setEnabled(false);
    inputs->drivetrain = &car;
    inputs->GameControllerScript = &gc;
    GameObject& camera = scene().createObject("CarCamera");
    inputs->CameraAnim = &animatorWith(camera, {"menustartcam", "gamestartcamera"});
    GameObject& ambience = scene().createObject("AmbientSound");
    ambient = ambience.addComponent<AmbientSound>();
    ambient->setEnabled(false);
    ambient->AnimatorComp = &animatorWith(ambience, {"ambiencein", "ambienceout"});
    gc.AmbientSound = ambient;
    // Stands in the scene so that the start of the run has something to remove; the tap test
    // counts it afterwards.
    scene().createObject("Selectors");
  }
  void step(double dt = 1.0 / 60.0) {
    // The frame goes first so that update() smooths over the dt of this step, which the frame rate
    // test depends on.
    loop.frame(dt);
    inputs->update();
  }

  KVR_Inputs* inputs = nullptr;
  AmbientSound* ambient = nullptr;
};

TEST_F(KVR_InputsTest, WhatIsFedFollowsTheGameState) {
  struct Case {
    const char* state;
    float gas;
    float steerdamp;
    float timeRef;
    bool feeds;
  };
  // In play the controller's -1.2 becomes a steerdamp of -0.8, two thirds of it. The menu sets the
  // throttle to 0 while game over leaves it at the 0.7 set below, and in both states nothing
  // reaches the drivetrain.
  const Case cases[] = {{"inmenu", 0.f, 0.f, 0.025f, false},
                        {"introanim", 1.f, 0.f, 0.025f, true},
                        {"playing", 1.f, -0.8f, 0.006f, true},
                        {"gameover", 0.7f, 0.f, 0.025f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    controller->MainGameState = c.state;
    controller->steering = -1.2f;
    controller->handbrake = 1.1f;
    // A turbo request would straighten the steering and, in the menu, start the run, so it is kept
    // out of these cases.
    controller->turbo = 0.f;
    inputs->gas = 0.7f;
    // The value -1 is one that no row expects, so finding it afterwards shows that nothing was
    // written.
    drive->inputGas = -1.f;  // nothing fed yet
    step();
    EXPECT_EQ(inputs->gas, c.gas);
    EXPECT_NEAR(inputs->steerdamp, c.steerdamp, 1e-6f);
    EXPECT_EQ(inputs->timeRef, c.timeRef);
    EXPECT_EQ(inputs->handbrake, 1.1f);
    if (c.feeds) {
      EXPECT_EQ(drive->inputGas, c.gas);
      EXPECT_EQ(drive->inputHandbrake, 1.1f);
      EXPECT_EQ(drive->inputSteering, inputs->steering);
      EXPECT_EQ(drive->inputSteerdamp, inputs->steerdamp);
    } else {
      EXPECT_EQ(drive->inputGas, -1.f);  // the drivetrain keeps what it had
    }
    EXPECT_EQ(controller->MainGameState, c.state);
  }
}

TEST_F(KVR_InputsTest, HeldSteeringSettlesAtFourFifthsAndReturnsOnRelease) {
  controller->MainGameState = "playing";
  controller->steering = -1.2f;
  // Half a second is enough for the smoothing to come within 0.001 of -0.8.
  for (int i = 0; i < 30; ++i) step();
  EXPECT_NEAR(drive->inputSteering, -0.8f, 1e-3f);
  controller->steering = 0.f;
  for (int i = 0; i < 5; ++i) step();
  EXPECT_NEAR(drive->inputSteering, 0.f, 1e-2f);
}

TEST_F(KVR_InputsTest, DuringTheIntroOnlyTheIntroOffsetSteers) {
  controller->MainGameState = "introanim";
  controller->steering = 1.2f;  // a held half
  controller->introSteerDamp = 0.f;
  for (int i = 0; i < 10; ++i) step();
  // The held 1.2 must not leak in at all during the intro, hence the exact comparison after ten
  // frames.
  EXPECT_EQ(drive->inputSteering, 0.f);
  controller->introSteerDamp = 0.3f;
  // One step is enough for the full 0.3, because the offset does not pass through the smoothing.
  step();
  EXPECT_NEAR(drive->inputSteering, 0.3f, 1e-6f);
}

TEST_F(KVR_InputsTest, TheIntroOffsetSteersAsMuchAtAnyFrameRate) {
  // A steady offset is fed as it is, however many frames a second carry it: it
  // never piles up in the steering's smoothing from one frame to the next.
  for (const double fps : {30.0, 60.0, 144.0, 1000.0}) {
    SCOPED_TRACE(fps);
    controller->MainGameState = "introanim";
    controller->introSteerDamp = 0.3f;
    for (int i = 0; i < static_cast<int>(fps); ++i) step(1.0 / fps);  // one second
    EXPECT_NEAR(drive->inputSteering, 0.3f, 1e-4f);
    // Once the intro drive hands over, nothing of the offset is left to unwind.
    controller->MainGameState = "playing";
    controller->introSteerDamp = 0.f;
    controller->steering = 0.f;
    step(1.0 / fps);
    // Only one frame has passed since the handover, a single millisecond at 1000 frames per
    // second, so an offset kept in the smoothing would still show here.
    EXPECT_NEAR(drive->inputSteering, 0.f, 1e-4f);
  }
}

TEST_F(KVR_InputsTest, TapOnTheCarInTheMenuStartsTheRun) {
  controller->turbo = 1.f;
  // One update goes through three stages: it picks the throttle for the menu, then the turbo
  // request moves the state to introanim, then the drivetrain is fed according to the new state.
  // That is why a throttle of 0 and a turbo of 1 arrive together, and the throttle of 1 follows a
  // step later.
  step();
  EXPECT_EQ(controller->MainGameState, "introanim");
  EXPECT_EQ(inputs->CameraAnim->currentState(), "gamestartcamera");
  EXPECT_EQ(ambient->AnimatorComp->currentState(), "ambienceout");
  EXPECT_EQ(drive->inputGas, 0.f);  // the throttle was set before the state changed
  EXPECT_EQ(drive->inputTurbo, 1.f);
  controller->turbo = 0.f;
  step();
  EXPECT_EQ(countNamed("Selectors"), 0);
  EXPECT_EQ(drive->inputGas, 1.f);
  EXPECT_EQ(drive->inputTurbo, 0.f);
}

TEST_F(KVR_InputsTest, TurboRequestStraightensTheSteeringAtOnce) {
  controller->MainGameState = "playing";
  controller->steering = 1.2f;
  for (int i = 0; i < 30; ++i) step();
  // The steering must be well away from zero first, or the zeros below would prove nothing.
  ASSERT_GT(drive->inputSteering, 0.7f);
  controller->turbo = 1.f;
  step();
  EXPECT_EQ(inputs->steering, 0.f);
  EXPECT_EQ(drive->inputSteering, 0.f);
  EXPECT_EQ(drive->inputSteerdamp, 0.f);
  EXPECT_EQ(drive->inputTurbo, 1.f);
  EXPECT_EQ(controller->MainGameState, "playing");
}

TEST_F(KVR_InputsTest, WithoutADrivetrainTheInputStopsForGood) {
  controller->MainGameState = "playing";
  step();
  Destroy(drive);  // the car lost its drivetrain
  inputs->setEnabled(true);
  // The component finds its drivetrain gone and switches itself off. The step after that calls
  // update() once more by hand and must not bring it back.
  step();
  EXPECT_FALSE(inputs->enabled());
  step();
  EXPECT_FALSE(inputs->enabled());
}

TEST_F(KVR_InputsTest, TurboWidgetAsksWhileHeld) {
  auto* widget = scene().createObject("TurboButton").addComponent<Button3>();
  widget->setEnabled(false);
  widget->GameControllerScript = controller;
  // The handlers are called directly and no frame runs, so the request must change within the call
  // itself.
  widget->OnPointerDown();
  EXPECT_EQ(controller->turbo, 1.f);
  widget->OnPointerUp();
  EXPECT_EQ(controller->turbo, 0.f);
}

// The tap on the car: a camera looks down +z at a trigger box on layer 8; the
// mask lets the ray see that layer only.
class Button3MeshTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::setSize(800, 600);
    GameController& gc = makeController();
    GameObject& cam = scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    GameObject& target = scene().createObject("TapTarget");
    target.setLayer(game::layers::kTapTarget);
    target.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    auto* box = target.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(2.f);
    GameObject& blocker = scene().createObject("Road");  // on an ignored layer, in the way
    blocker.transform().setPosition(Vec3(3.f, 0.f, 5.f));
    blocker.addComponent<BoxCollider>()->size = Vec3(2.f);
    driveAway = scene().createObject("CarEngineDriveAway").addComponent<AudioSource>();
    driveAway->playOnAwake = false;
    tapper = scene().createObject("TapOnCar").addComponent<Button3Mesh>();
    // The mask lists the layers to ignore, so the target's bit is inverted: all layers but that
    // one are set.
    tapper->IgnoreMe = ~game::layers::bit(game::layers::kTapTarget);
    gc.MainGameState = "playing";
    frame();  // start-up, and the colliders enter the world
  }
  // Runs one frame and then ends the input frame, so a press counts as new for exactly one frame
  // and as held afterwards. On a fault the assertion leaves only this helper, and the calling test
  // goes on with the failure recorded.
  void frame() {
    loop.frame(1.0 / 60.0);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    Input::beginFrame();
  }
  void press(Vec2 at) {
    Input::pointerDown(at);
    frame();
  }
  void release() {
    Input::pointerUp();
    frame();
  }
  // The screen point is computed through the main camera, so it depends on the screen size and the
  // MainCamera tag from SetUp.
  Vec2 onTarget() const { return Camera::main()->worldToScreenPoint(Vec3(0.f, 0.f, 10.f)); }
  Vec2 onBlocker() const { return Camera::main()->worldToScreenPoint(Vec3(3.f, 0.f, 5.f)); }

  Button3Mesh* tapper = nullptr;
  AudioSource* driveAway = nullptr;
};

TEST_F(Button3MeshTest, TapOnTheTargetAsksForATurboForOneFrame) {
  press(onTarget());
  EXPECT_EQ(controller->turbo, 1.f);
  EXPECT_EQ(controller->steering, 0.f);
  // A volume of 0.2 is the mark of the drive-away sound, as the menu test below expects it.
  EXPECT_NE(driveAway->volume, 0.2f);  // no drive-away sound while playing
  frame();                             // still held
  EXPECT_EQ(controller->turbo, 0.f);
  release();
  EXPECT_FALSE(tapper->isdown);
  press(onTarget());
  EXPECT_EQ(controller->turbo, 1.f);  // a new press asks again
}

TEST_F(Button3MeshTest, TapsThatMissOrComeWhileSteeringDoNothing) {
  press(Vec2(5.f, 5.f));
  EXPECT_EQ(controller->turbo, 0.f);
  release();
  press(onBlocker());
  EXPECT_EQ(controller->turbo, 0.f);  // the ignored layers do not stop the ray
  release();
  controller->steering = -1.2f;
  press(onTarget());
  EXPECT_EQ(controller->turbo, 0.f);
  EXPECT_EQ(controller->steering, -1.2f);
  release();
  // Steering goes back to 0 so that only the intro state can refuse the next tap.
  controller->steering = 0.f;
  controller->MainGameState = "introanim";
  press(onTarget());
  EXPECT_EQ(controller->turbo, 0.f);
}

TEST_F(Button3MeshTest, TapInTheMenuPlaysTheDriveAwaySound) {
  controller->MainGameState = "inmenu";
  press(onTarget());
  EXPECT_EQ(controller->turbo, 1.f);
  EXPECT_EQ(driveAway->volume, 0.2f);
}

TEST_F(Button3MeshTest, APressOnTheCarNeverSteersWhicheverOfTheTwoSeesItFirst) {
  // The screen half under the car gets the same press through its pointer event.
  animatorWith(controller->gameObject(), {"screenflashmild"});
  scene().createObject("CameraShutter").addComponent<AudioSource>()->playOnAwake = false;
  struct Case {
    const char* state;
    bool halfFirst;  // the half's frame update runs before the tap's
  };
  // Both orders are tried in both states because a press taken by the half would show differently:
  // as steering in play, as another selected car in the menu.
  const Case cases[] = {{"playing", true}, {"playing", false}, {"inmenu", true}, {"inmenu", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.halfFirst ? ", half first" : ", tap first"));
    // The tapper from SetUp or from the previous case is replaced, because the order in which the
    // two objects are created decides which one updates first. The frame in between lets the old
    // one go.
    Destroy(&tapper->gameObject());
    frame();
    ScreenHalfControl* half = nullptr;
    auto makeHalf = [&] { half = scene().createObject("RightHalf").addComponent<Button2>(); };
    auto makeTapper = [&] {
      tapper = scene().createObject("TapOnCar").addComponent<Button3Mesh>();
      tapper->IgnoreMe = ~(1u << 8);
    };
    if (c.halfFirst) {
      makeHalf();
      makeTapper();
    } else {
      makeTapper();
      makeHalf();
    }
    controller->MainGameState = c.state;
    controller->selectedCar = 0;
    frame();  // both start
    // The half must have found the new tapper when it started, not the one just destroyed;
    // otherwise it could not tell that the press belongs to the car.
    ASSERT_EQ(half->carTap.get(), tapper);
    Input::pointerDown(onTarget());
    half->OnPointerDown();  // what the UI does in the input stage
    frame();
    EXPECT_EQ(controller->turbo, 1.f);
    EXPECT_EQ(controller->steering, 0.f);
    frame();  // still held on the car
    EXPECT_EQ(controller->steering, 0.f);
    EXPECT_EQ(controller->selectedCar, 0);  // nor did it pick another car
    EXPECT_FALSE(half->clicked);
    release();
    EXPECT_EQ(controller->steering, 0.f);
    // The half is removed so that the next case starts with a single one.
    Destroy(&half->gameObject());
  }
}

}  // namespace
