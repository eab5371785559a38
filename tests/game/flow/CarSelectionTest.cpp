// The screen halves that step through the cars in the menu and steer in play,
// and the car roster's bounds. The menu's buttons are tested in tests/game/menus.
#include "engine/input/Input.h"
#include "game/flow/ScreenHalfControl.h"
#include "tests/game/flow/CarSelectionFixture.h"

using namespace engine;
using namespace game;

namespace {

using CarSelectionTest = testing_support::CarSelectionFixture;
using testing_support::kUnlockHint;

// With three cars unlocked, three taps forward go 1, 2 and back to 0, and only the step from 2 to
// 0 is a wrap. The roster holds eighteen cars, so it is the unlocked count that sets the bound.
TEST_F(CarSelectionTest, HalvesStepThroughThreeCarsAndHintOnEachWrap) {
  score->unlockedCars = 3;
  Button2& next = makeHalf<Button2>();
  Button1& previous = makeHalf<Button1>();
  const int expected[] = {1, 2, 0};
  for (int car : expected) {
    tap(next);
    EXPECT_EQ(controller->selectedCar, car);
    EXPECT_EQ(carKind(*controller), "Car" + std::to_string(car));
  }
  EXPECT_EQ(hints(), 1);
  EXPECT_TRUE(controller->warningOut);
  EXPECT_EQ(controller->AnimatorComp->currentState(), "screenflashmild");
  EXPECT_EQ(shutter->volume, 1.f);
  // This is a wrap too, but warningOut is still set from the first one, so no second hint is
  // shown.
  tap(previous);  // from 0 back round to 2, within the hint's three seconds
  EXPECT_EQ(controller->selectedCar, 2);
  EXPECT_EQ(hints(), 1);
  // 190 frames are about 3.17 s, enough for the three seconds to run out.
  for (int i = 0; i < 190; ++i) loop.frame(1.0 / 60.0);
  EXPECT_FALSE(controller->warningOut);
  tap(next);
  EXPECT_EQ(controller->selectedCar, 0);
  // The count covers the whole test, so 2 means one new hint for this wrap.
  EXPECT_EQ(hints(), 2);
}

TEST_F(CarSelectionTest, WithAllCarsUnlockedAWrapIsSilentButStillHoldsTheHint) {
  score->unlockedCars = 18;
  Button1& previous = makeHalf<Button1>();
  tap(previous);
  EXPECT_EQ(controller->selectedCar, 17);
  EXPECT_EQ(carKind(*controller), "Car17");
  EXPECT_EQ(hints(), 0);
  EXPECT_TRUE(controller->warningOut);
  // 170 frames are 2.83 s, just short of three seconds; the next 20 carry it past them.
  for (int i = 0; i < 170; ++i) loop.frame(1.0 / 60.0);
  EXPECT_TRUE(controller->warningOut);
  for (int i = 0; i < 20; ++i) loop.frame(1.0 / 60.0);
  EXPECT_FALSE(controller->warningOut);
}

TEST_F(CarSelectionTest, TapsOutsideMenuAndPlayAreDiscardedAndTurboMakesThemWait) {
  score->unlockedCars = 3;
  Button2& next = makeHalf<Button2>();
  // In these states the tap is used up: clicked is cleared though nothing was steered or selected.
  // A turbo request in the menu instead leaves clicked set, and the next update after it ends acts
  // on the tap.
  for (const char* state : {"introanim", "gameover"}) {
    controller->MainGameState = state;
    tap(next);
    EXPECT_FALSE(next.clicked) << state;
    EXPECT_EQ(controller->selectedCar, 0) << state;
    EXPECT_EQ(controller->steering, 0.f) << state;
  }
  controller->MainGameState = "inmenu";
  controller->turbo = 1.f;
  tap(next);
  EXPECT_TRUE(next.clicked);  // waits for the turbo request to end
  EXPECT_EQ(controller->selectedCar, 0);
  controller->turbo = 0.f;
  next.update();
  EXPECT_EQ(controller->selectedCar, 1);
}

TEST_F(CarSelectionTest, SecondTapWithinAThirdOfASecondPullsTheHandbrake) {
  makeCar();
  // Lets the one-second frame below count in full.
  Time::setMaximumDeltaTime(2.f);
  struct Case {
    double gap;
    bool handbrake;
  };
  // The limit of a third of a second lies between the two gaps. The gap is the length of the frame
  // inside tap(), between the first tap's update and the second's.
  const Case cases[] = {{0.25, true}, {0.35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    controller->handbrakeIn = false;
    controller->MainGameState = "playing";
    Button1& left = makeHalf<Button1>();
    // Keeps the first tap of a case from pairing with the last tap of the case before.
    loop.frame(1.0);
    tap(left);
    EXPECT_EQ(controller->steering, -1.2f);
    EXPECT_FALSE(controller->handbrakeIn);
    tap(left, c.gap);
    EXPECT_EQ(controller->handbrakeIn, c.handbrake);
  }
  Button2& right = makeHalf<Button2>();
  tap(right);
  EXPECT_EQ(controller->steering, 1.2f);
}

// The pointer is already up when the update acts on the press, so the press must be cleared
// without leaving the car steering. Its time still counts towards a double tap.
TEST_F(CarSelectionTest, APressLetGoOfBeforeItActsHoldsNoSteering) {
  makeCar();
  controller->MainGameState = "playing";
  Button1& left = makeHalf<Button1>();
  struct Case {
    const char* what;
    bool turboFirst;  // the press waits a frame on a turbo request
  };
  const Case cases[] = {{"pressed and released within one frame", false},
                        {"released while waiting on a turbo", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loop.frame(1.0);  // well apart from the previous tap
    controller->turbo = c.turboFirst ? 1.f : 0.f;
    Input::pointerDown(Vec2(10.f, 10.f));
    left.OnPointerDown();
    // The turbo request holds the press back for one update, so the release comes while it is
    // still pending.
    if (c.turboFirst) {
      loop.frame(1.0 / 60.0);
      left.update();
      EXPECT_EQ(controller->steering, 0.f);
      controller->turbo = 0.f;
    }
    Input::pointerUp();
    loop.frame(1.0 / 60.0);
    left.update();
    EXPECT_FALSE(left.clicked);
    EXPECT_EQ(controller->steering, 0.f);
    // It still was a tap: a second one held down at once pulls the handbrake.
    tap(left);
    EXPECT_EQ(controller->steering, -1.2f);
    EXPECT_TRUE(controller->handbrakeIn);
    // The same half serves both cases, so the handbrake, steering and pointer are put back by
    // hand.
    controller->handbrakeIn = false;
    controller->steering = 0.f;
    Input::pointerUp();
  }
}

// Eighteen cars have the indices 0 to 17, so 18 is the first one outside, and the fault has to
// name CarSpawn.
TEST_F(CarSelectionTest, ACarBeyondTheRosterIsASceneFault) {
  try {
    controller->SpawnTheCar(18);
    FAIL() << "no fault";
  } catch (const SceneFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("CarSpawn"), std::string::npos) << fault.what();
  }
}

}  // namespace
