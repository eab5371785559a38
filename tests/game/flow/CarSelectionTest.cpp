// The menu controls that change the car, paint and scenery, and the screen halves.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/flow/CarButton.h"
#include "game/flow/PaintButton.h"
#include "game/flow/RandomCar.h"
#include "game/flow/SceneryButton.h"
#include "game/flow/ScreenHalfControl.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

const char* kHint = "COLLECT MORE NEON CASSETTES TO UNLOCK MORE CARS!";

class CarSelectionTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    openTrace();
    GameController& gc = makeController();
    makeSpawner(18);
    makeRoadWithSpot(Vec3(0.f, 0.f, 5.f), 0.f);
    gc.AnimatorComp = &animatorWith(gc.gameObject(), {"screenflashmild"});
    shutter = scene().createObject("CameraShutter").addComponent<AudioSource>();
    shutter->playOnAwake = false;
  }
  // A screen half with its partners set by hand, held still.
  template <class Half>
  Half& makeHalf() {
    auto* half = scene().createObject(Half::kTypeName).template addComponent<Half>();
    half->setEnabled(false);
    half->GameControllerScript = controller;
    half->ScoreKeeping = score;
    half->selectsound = shutter;
    half->Animator = controller->AnimatorComp;
    return *half;
  }
  // A press on a half, acted upon in its next frame update; the pointer stays down.
  void tap(ScreenHalfControl& half, double dt = 1.0 / 60.0) {
    Input::pointerDown(Vec2(10.f, 10.f));
    half.OnPointerDown();
    loop.frame(dt);
    half.update();
  }
  int hints() {
    int n = 0;
    for (const std::string& t : popups("central")) n += t == kHint;
    return n;
  }

  AudioSource* shutter = nullptr;
};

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
  tap(previous);  // from 0 back round to 2, within the hint's three seconds
  EXPECT_EQ(controller->selectedCar, 2);
  EXPECT_EQ(hints(), 1);
  for (int i = 0; i < 190; ++i) loop.frame(1.0 / 60.0);
  EXPECT_FALSE(controller->warningOut);
  tap(next);
  EXPECT_EQ(controller->selectedCar, 0);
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
  for (int i = 0; i < 170; ++i) loop.frame(1.0 / 60.0);
  EXPECT_TRUE(controller->warningOut);
  for (int i = 0; i < 20; ++i) loop.frame(1.0 / 60.0);
  EXPECT_FALSE(controller->warningOut);
}

TEST_F(CarSelectionTest, TapsOutsideMenuAndPlayAreDiscardedAndTurboMakesThemWait) {
  score->unlockedCars = 3;
  Button2& next = makeHalf<Button2>();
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
  Time::setMaximumDeltaTime(2.f);
  struct Case {
    double gap;
    bool handbrake;
  };
  const Case cases[] = {{0.25, true}, {0.35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    controller->handbrakeIn = false;
    controller->MainGameState = "playing";
    Button1& left = makeHalf<Button1>();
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
    controller->handbrakeIn = false;
    controller->steering = 0.f;
    Input::pointerUp();
  }
}

TEST_F(CarSelectionTest, CarButtonAlternatesBetweenTheFirstTwoCars) {
  auto* button = scene().createObject("CarButton").addComponent<CarButton>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  controller->carText = scene().createObject("CarText").addComponent<Text>();
  controller->selectedCar = 5;
  controller->selectedPaint = 3;
  const std::pair<int, const char*> steps[] = {
      {0, "Italian Stallion"}, {1, "Corsican Devil"}, {0, "Italian Stallion"}};
  for (auto [car, name] : steps) {
    button->TaskOnClick();
    EXPECT_EQ(controller->selectedCar, car);
    EXPECT_EQ(controller->selectedPaint, 0);
    EXPECT_EQ(controller->carText->text, name);
    EXPECT_EQ(carKind(*controller), "Car" + std::to_string(5 * car));
  }
}

TEST_F(CarSelectionTest, PaintButtonWrapsFromTheFifthPaint) {
  auto* button = scene().createObject("PaintButton").addComponent<PaintButton>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  controller->selectedCar = 1;
  controller->selectedPaint = 3;
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedPaint, 4);
  EXPECT_EQ(carKind(*controller), "Car9");
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedPaint, 0);
  EXPECT_EQ(carKind(*controller), "Car5");
}

TEST_F(CarSelectionTest, RandomCarRoundsItsDrawAndNeverKeepsTheCurrentCar) {
  score->unlockedCars = 5;
  auto* button = scene().createObject("RandomCar").addComponent<RandomCar>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->ScoreKeeping = score;
  button->selectsound = shutter;
  controller->selectedCar = 2;
  shutter->volume = 0.4f;
  // Rounded draws: 2.5 is 2 (the current car, drawn again), 3.5 is 4; then the
  // shutter's pitch and pan.
  Random::queue({2.5, 3.5, 1.0, 0.0});
  button->RandomRoll = 2;
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedCar, 4);
  EXPECT_EQ(carKind(*controller), "Car4");
  EXPECT_EQ(shutter->volume, 0.4f);  // the random button leaves the volume alone
  EXPECT_EQ(Random::queued(), 0u);
  Random::queue({1.5, 1.0, 0.0});
  button->TaskOnClick();  // the stored roll 4 is the current car: drawn again
  EXPECT_EQ(controller->selectedCar, 2);
}

TEST_F(CarSelectionTest, RandomCarWithASingleCarKeepsItInsteadOfSpinning) {
  score->unlockedCars = 1;
  auto* button = scene().createObject("RandomCar").addComponent<RandomCar>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->ScoreKeeping = score;
  controller->SpawnTheCar(0);
  button->TaskOnClick();  // every draw would be car 0 again
  EXPECT_EQ(controller->selectedCar, 0);
  EXPECT_EQ(carKind(*controller), "Car0");
}

TEST_F(CarSelectionTest, ACarBeyondTheRosterIsASceneFault) {
  try {
    controller->SpawnTheCar(18);
    FAIL() << "no fault";
  } catch (const SceneFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("CarSpawn"), std::string::npos) << fault.what();
  }
}

TEST_F(CarSelectionTest, SceneryButtonLaysANewRoadUnderTheCarAndItsWaypoints) {
  GameObject& oldRoad = *Find("RoadBuilder");
  oldRoad.setName("OldRoad");  // the hand-made road gives way to a real builder
  Destroy(&oldRoad);
  loop.frame(1.0 / 60.0);
  RoadBuilding* road = nullptr;
  {
    BuildScope build(scene());
    road = scene().createObject("RoadBuilder").addComponent<RoadBuilding>();
    road->setEnabled(false);
    for (int t = 0; t < RoadBuilding::kSegmentTypes; ++t)
      road->roadParts.push_back(Template{"Segment", [](Scene& s) -> GameObject& {
                                           GameObject& root = s.createObject("Segment");
                                           GameObject& attach =
                                               s.createObject("Attach", &root.transform());
                                           attach.transform().setLocalPosition({0.f, 0.f, 40.f});
                                           return root;
                                         }});
    road->roadStart.push_back(
        Template{"Start", [](Scene& s) -> GameObject& {
                   GameObject& root = s.createObject("Start");
                   GameObject& attach = s.createObject("Attach", &root.transform());
                   attach.transform().setLocalPosition({0.f, 0.f, 60.f});
                   GameObject& spot = s.createObject("Spot", &root.transform());
                   spot.transform().setLocalPosition({0.f, 2.f, 0.f});
                   GameObject& waypoint = s.createObject("Waypoint", &root.transform());
                   waypoint.setTag("IntroWaypoints");
                   waypoint.transform().setLocalPosition({0.f, 0.f, 30.f});
                   return root;
                 }});
  }
  Random::queueValue(100.0);
  road->BuildStart(0);
  controller->SpawnTheCar(0);
  for (int slot = 1; slot < 4; ++slot) road->BuildRoad(slot);
  controller->CollectIntroWaypoints();
  loop.frame(1.0 / 60.0);
  ASSERT_EQ(controller->introWaypoints.size(), 1u);
  GameObject* oldWaypoint = controller->introWaypoints.front().get();

  auto* button = scene().createObject("SceneryButton").addComponent<SceneryButton>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->RoadBuilder = &road->gameObject();
  button->RoadBuildingScript = road;
  controller->sceneryText = scene().createObject("SceneryText").addComponent<Text>();
  controller->selectedScenery = 3;
  Random::queueValue(200.0);  // the new start piece's heading
  button->TaskOnClick();
  // The intro drive heads for the new piece's waypoint, not the one going away.
  ASSERT_EQ(controller->introWaypoints.size(), 1u);
  EXPECT_NE(controller->introWaypoints.front().get(), oldWaypoint);
  EXPECT_EQ(controller->introNextWaypoint,
            road->transform().child(0)->find("Waypoint")->position());
  loop.frame(1.0 / 60.0);
  EXPECT_TRUE(controller->introWaypoints.front());
  EXPECT_EQ(controller->selectedScenery, 0);
  EXPECT_EQ(controller->sceneryText->text, "Test Track");
  ASSERT_EQ(road->transform().childCount(), 4);
  EXPECT_EQ(countNamed("Start"), 1);
  EXPECT_EQ(countNamed("Segment"), 3);
  const Transform& spot = *road->transform().child(0)->child(1);
  EXPECT_LT(glm::distance(controller->Car->transform().position(), spot.position()), 1e-4f);
  EXPECT_NEAR(controller->Car->transform().eulerAngles().y, spot.eulerAngles().y, 1e-3f);
}

}  // namespace
