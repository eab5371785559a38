/*
 * Exercises the controller's rules one at a time in small scenes that hold just the partners a
 * rule needs. Most tests set public fields on the controller or the car, advance time with tick()
 * and read the fields that update() has changed. Others call a method such as
 * CalculateIntroWaypoint, SpawnTheCar or TriggerSlowmo directly and then run one frame, so that
 * objects marked for removal are gone before they are counted. Tests that loop over cases with a
 * new controller shut the scene down after each one.
 */
#include "game/flow/GameController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RawImage.h"
#include "game/flow/IntroWaypointDestruct.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/KVR_Camera.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class GameControllerTest : public testing_support::GameFixture {
 protected:
  // One frame of `dt` seconds, then the controller's own update.
  void tick(double dt) {
    // The frame has to come first, as it sets the time step that the update then reads.
    loop.frame(dt);
    controller->update();
  }
  // Holds the pointer down for a frame and lets it go in the next.
  void releasePointer() {
    // Each beginFrame opens a new input frame, so the press and the release are seen in separate
    // updates. The last one leaves the release behind, so that later ticks don't see it again.
    Input::beginFrame();
    Input::pointerDown(Vec2(10.f, 10.f));
    tick(1.0 / 60.0);
    Input::beginFrame();
    Input::pointerUp();
    tick(1.0 / 60.0);
    Input::beginFrame();
  }
};

TEST_F(GameControllerTest, CreationSetsThePointValuesAndTheMenuState) {
  GameController* gc = nullptr;
  {
    // The creation step runs when this scope closes, after the assignments inside it. That is how
    // it gets to overwrite the stale values, and why the checks come after the block.
    BuildScope build(scene());
    gc = scene().createObject("GameController").addComponent<GameController>();
    gc->CassetteNeonPoints = 99;  // a stale scene value
    gc->TrafficChance = 99;
    gc->MainGameState = "playing";
    gc->setEnabled(false);
  }
  EXPECT_EQ(gc->CassettePoints, 1);
  EXPECT_EQ(gc->CassetteGoldPoints, 2);
  EXPECT_EQ(gc->CassetteNeonPoints, 5);
  EXPECT_EQ(gc->MissPoints, 1);
  EXPECT_EQ(gc->StartTimer, 10);
  EXPECT_EQ(gc->TrafficChance, 15);
  EXPECT_EQ(gc->MainGameState, "inmenu");
  EXPECT_EQ(gc->sceneryList[1], "Test Track");
  EXPECT_EQ(gc->carList[1][1], "Corsican Devil");
}

TEST_F(GameControllerTest, HalfSecondTickHappensOncePerFrameAndCarriesTheRest) {
  // Without the higher limit the 1.2 s frames could be cut short and the remainders would not fit.
  Time::setMaximumDeltaTime(2.f);
  struct Case {
    const char* name;
    std::vector<double> frames;
    int ticks;
    float elapsed;
  };
  // A frame gives at most one tick, however long it is, and keeps what is left over after whole
  // half seconds. Two frames of 1.2 s go 1.2 to 0.2, then 1.4 to 0.4, with two ticks in all.
  const Case cases[] = {
      {"a 1.2 s frame ticks once and keeps 0.2", {1.2}, 1, 0.2f},
      {"just short of half a second", {0.49}, 0, 0.49f},
      {"two 0.3 s frames", {0.3, 0.3}, 1, 0.1f},
      {"three 0.3 s frames", {0.3, 0.3, 0.3}, 1, 0.4f},
      {"two 1.2 s frames", {1.2, 1.2}, 2, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameController& gc = makeController();
    gc.electricActive = true;
    // A tick sets secelapsed to 0; the 7 shows whether one happened.
    gc.secelapsed = 7;
    for (double dt : c.frames) tick(dt);
    EXPECT_EQ(gc.electroelapsed, c.ticks);
    EXPECT_NEAR(gc.elapsed, c.elapsed, 1e-4f);
    EXPECT_EQ(gc.secelapsed, c.ticks > 0 ? 0 : 7);
    SceneManager::shutdown();
  }
}

// The count runs from electroelapsed, so setting it to 0 gives the shield its full time again: 21
// ticks leave it on and the 22nd ends it, resets the count and switches off the target's child.
TEST_F(GameControllerTest, ShieldEndsOnTheTwentySecondTickFromItsLastStart) {
  GameController& gc = makeController();
  makeCar();
  GameObject& target = scene().createObject("TapTarget", &gc.Car->transform());
  GameObject& destroyer = scene().createObject("Destroyer", &target.transform());
  gc.CarClickTargetSpawned = &target;

  Time::setMaximumDeltaTime(2.f);
  gc.electricActive = true;
  // Half-second frames give exactly one tick each, so t counts ticks.
  for (int t = 1; t <= 10; ++t) tick(0.5);
  EXPECT_EQ(gc.electroelapsed, 10);
  gc.electroelapsed = 0;  // a second electro cassette restarts the shield
  for (int t = 1; t <= 21; ++t) tick(0.5);
  EXPECT_TRUE(gc.electricActive);
  EXPECT_EQ(gc.electroelapsed, 21);
  EXPECT_TRUE(destroyer.activeSelf());
  tick(0.5);
  EXPECT_FALSE(gc.electricActive);
  EXPECT_EQ(gc.electroelapsed, 0);
  EXPECT_FALSE(destroyer.activeSelf());
  tick(0.5);
  EXPECT_EQ(gc.electroelapsed, 0);  // an ended shield counts no further
}

TEST_F(GameControllerTest, SlowMotionSlowsTheHalfSecondTick) {
  GameController& gc = makeController();
  gc.electricActive = true;
  gc.TimeControl = 0.5f;
  // Five frames of 0.2 s add only 0.5 s of scaled time, which makes one tick.
  Time::setTimeScale(0.5f);
  for (int i = 0; i < 5; ++i) tick(0.2);  // one real second is half a second scaled
  EXPECT_EQ(gc.electroelapsed, 1);
}

TEST_F(GameControllerTest, TopSpeedRisesOnTicksOnlyWhilePlayingBelow295) {
  struct Case {
    float speed;
    const char* state;
    float rise;
  };
  // 294.9 and 295 stand on either side of the limit, which is itself excluded. The limit is on the
  // current speed, while the value that rises is maximumSpeed.
  const Case cases[] = {{294.9f, "playing", 1.f}, {0.f, "playing", 1.f},
                        {295.f, "playing", 0.f},  {100.f, "introanim", 0.f},
                        {100.f, "inmenu", 0.f},   {100.f, "gameover", 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.speed));
    GameController& gc = makeController();
    KVR_Drivetrain& car = makeCar();
    gc.MainGameState = c.state;
    car.speed = c.speed;
    const float before = car.maximumSpeed;
    // The first quarter second must change nothing; the second completes the half second and
    // brings the tick.
    tick(0.25);
    EXPECT_EQ(car.maximumSpeed, before);  // no tick yet
    tick(0.25);
    EXPECT_FLOAT_EQ(car.maximumSpeed, before + c.rise);
    SceneManager::shutdown();
  }
}

TEST_F(GameControllerTest, TrafficChanceFollowsTheSecondsPlayed) {
  struct Case {
    int played;
    int extra;
    int chance;
  };
  // The rows fit the seconds divided by ten and rounded down, held between 10 and 30, plus the
  // extra. So 155 gives 15, 109 with 19 gives 10 + 19 = 29, and 5000 with -5 gives 30 - 5 = 25.
  const Case cases[] = {{0, 19, 29},  {109, 19, 29}, {110, 0, 11},   {155, 0, 15},
                        {299, 0, 29}, {300, -5, 25}, {5000, -5, 25}, {0, -5, 5}};
  // One controller serves all rows. The last row drops from 25 to 5, so the chance is worked out
  // anew and not built up.
  GameController& gc = makeController();
  for (const Case& c : cases) {
    score->elapsedSinceStart = c.played;
    gc.trafficExtra = c.extra;
    tick(1.0 / 60.0);
    EXPECT_EQ(gc.TrafficChance, c.chance) << c.played << " s, extra " << c.extra;
  }
}

TEST_F(GameControllerTest, SpeedStreaksAndTurboFactorFollowTheCar) {
  GameController& gc = makeController();
  KVR_Drivetrain& car = makeCar();
  auto* streaks = scene().createObject("SpeedParticle").addComponent<ParticleSystem>();
  streaks->setEnabled(false);
  gc.speedParticle = streaks;
  struct Case {
    float speed;
    bool turbo;
    float rate;
    float force;
    int extra;
  };
  // The force fits 400 + 1.6 * speed, so 150 gives 640 and 300 gives 880. The rate is still zero
  // at 210. ExtraPoints is 2 with the turbo on and 1 without, and the last row shows all three
  // going back.
  const Case cases[] = {{150.f, false, 0.f, 640.f, 1},
                        {210.f, false, 0.f, 736.f, 1},
                        {300.f, true, 30.f, 880.f, 2},
                        {0.f, false, 0.f, 400.f, 1}};
  for (const Case& c : cases) {
    car.speed = c.speed;
    car.turboIsOn = c.turbo;
    tick(1.0 / 60.0);
    EXPECT_NEAR(streaks->emission.rateOverTime, c.rate, 1e-3f) << c.speed;
    EXPECT_NEAR(streaks->forceOverLifetime.force.y, c.force, 1e-3f) << c.speed;
    EXPECT_EQ(gc.ExtraPoints, c.extra) << c.speed;
  }
}

TEST_F(GameControllerTest, HandbrakePulseGrowsWithSpeedAndEndsAfter1Point8Seconds) {
  GameController& gc = makeController();
  KVR_Drivetrain& car = makeCar();
  car.speed = 175.f;
  gc.HandbrakeInit();
  tick(1.0 / 60.0);
  // At a speed of 175 the pulse is 0.5 stronger than its base of 0.85.
  EXPECT_NEAR(gc.handbrake, 0.85f + 0.5f, 1e-5f);
  for (int i = 0; i < 100; ++i) tick(1.0 / 60.0);  // 1.68 s in all
  EXPECT_TRUE(gc.handbrakeIn);
  // Ten more frames make 111, or 1.85 s, just past the end of the pulse.
  for (int i = 0; i < 10; ++i) tick(1.0 / 60.0);
  EXPECT_FALSE(gc.handbrakeIn);
  EXPECT_EQ(gc.handbrake, 0.f);
}

TEST_F(GameControllerTest, ReleasingThePointerEndsHandbrakeSteeringAndTurboAtOnce) {
  GameController& gc = makeController();
  makeCar();
  gc.HandbrakeInit();
  gc.steering = -1.2f;
  gc.turbo = 1.f;
  // With no release seen, the handbrake request lasts through this frame.
  tick(1.0 / 60.0);
  EXPECT_TRUE(gc.handbrakeIn);
  // Only a few frames have passed since HandbrakeInit, so it is the release that ends the
  // handbrake and not its 1.8 s.
  releasePointer();
  EXPECT_FALSE(gc.handbrakeIn);
  EXPECT_EQ(gc.steering, 0.f);
  EXPECT_EQ(gc.turbo, 0.f);
  // The request is cleared by the release; the strength is checked after one further update.
  tick(1.0 / 60.0);
  EXPECT_EQ(gc.handbrake, 0.f);
}

TEST_F(GameControllerTest, TyreSquealFollowsSpeedSteeringAndHandbrakeOnlyWhilePlaying) {
  GameController& gc = makeController();
  KVR_Drivetrain& car = makeCar();
  auto* squeal = scene().createObject("CarTireBrake").addComponent<AudioSource>();
  squeal->playOnAwake = false;
  gc.CarTireBrake = squeal;
  struct Case {
    const char* state;
    float speed;
    float steerdamp;
    float handbrake;
    float volume;
  };
  const Case cases[] = {{"playing", 250.f, 0.8f, 1.f, 0.134f},
                        {"playing", 100.f, 0.f, 0.f, 0.f},     // below the 0.2 floor
                        {"playing", 2500.f, 1.f, 2.f, 0.32f},  // the ceiling
                        {"inmenu", 250.f, 0.8f, 1.f, 0.f}};
  for (const Case& c : cases) {
    gc.MainGameState = c.state;
    car.speed = c.speed;
    car.inputSteerdamp = c.steerdamp;
    car.inputHandbrake = c.handbrake;
    // The volume moves gradually, so three seconds are given for it to settle. The rows share one
    // source, and the last has to fall from the ceiling to silence once play is over.
    for (int i = 0; i < 180; ++i) tick(1.0 / 60.0);
    EXPECT_NEAR(squeal->volume, c.volume, 1e-3f) << c.state << " at " << c.speed;
    EXPECT_GE(squeal->pitch, 0.7f);
    EXPECT_LE(squeal->pitch, 1.3f);
  }
}

TEST_F(GameControllerTest, IntroSteeringAimsAtTheWaypointOnlyDuringTheIntro) {
  struct Case {
    const char* state;
    Vec3 waypoint;
    float target;
  };
  // The target is 2.5 times the sideways part of the direction to the waypoint. For (3, 0, 4) the
  // distance is 5, so 3 / 5 * 2.5 = 1.5, and -4 / 5 * 2.5 = -2. At distance zero there is no
  // direction, and the steering must stay 0.
  const Case cases[] = {{"introanim", {3.f, 0.f, 4.f}, 1.5f},
                        {"introanim", {-4.f, 0.f, 3.f}, -2.f},
                        {"introanim", {0.f, 0.f, 0.f}, 0.f},  // standing on it
                        {"inmenu", {3.f, 0.f, 4.f}, 0.f},
                        {"playing", {3.f, 0.f, 4.f}, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " toward x " + std::to_string(c.waypoint.x));
    GameController& gc = makeController();
    makeCar();
    GameObject& w = scene().createObject("Waypoint");
    w.transform().setPosition(c.waypoint);
    gc.introWaypoints = {&w};
    // Takes the aim from the list, so it has to follow the assignment.
    gc.CalculateIntroWaypoint();
    gc.MainGameState = c.state;
    // The steering is damped and needs this second to reach its target.
    for (int i = 0; i < 60; ++i) tick(1.0 / 60.0);
    EXPECT_NEAR(gc.introSteerDamp, c.target, 1e-3f);
    SceneManager::shutdown();
  }
}

TEST_F(GameControllerTest, WaypointsAreSortedNearestFirstFromTheCar) {
  GameController& gc = makeController();
  makeCar();
  // Moved off the origin so that the order depends on the car. From here Near is about 4.5 away,
  // Behind 10 and Far 30; measured from the origin, Behind would come first.
  gc.Car->transform().setPosition(Vec3(0.f, 0.f, 10.f));
  GameObject& far = scene().createObject("Far");
  far.transform().setPosition(Vec3(0.f, 0.f, 40.f));
  GameObject& behind = scene().createObject("Behind");
  behind.transform().setPosition(Vec3(0.f, 0.f, 0.f));
  GameObject& near = scene().createObject("Near");
  near.transform().setPosition(Vec3(2.f, 0.f, 14.f));
  gc.introWaypoints = {&far, &behind, &near};
  gc.CalculateIntroWaypoint();
  ASSERT_EQ(gc.introWaypoints.size(), 3u);
  EXPECT_EQ(gc.introWaypoints[0].get(), &near);
  EXPECT_EQ(gc.introWaypoints[1].get(), &behind);
  EXPECT_EQ(gc.introWaypoints[2].get(), &far);
  EXPECT_EQ(gc.introNextWaypoint, Vec3(2.f, 0.f, 14.f));
  // Sorting a list that still has waypoints leaves the state alone.
  EXPECT_EQ(gc.MainGameState, "inmenu");
}

TEST_F(GameControllerTest, AnEmptyWaypointListStartsPlayOnlyFromTheIntro) {
  openTrace();
  for (const char* state : {"inmenu", "playing", "gameover", "introanim"}) {
    SCOPED_TRACE(state);
    GameController& gc = makeController();
    GameObject& buttons = scene().createObject("DownButtons");
    buttons.setActive(false);
    GameObject& logo = scene().createObject("Logo");
    gc.DownButtons = &buttons;
    gc.LogoGO = &logo;
    gc.MainGameState = state;
    gc.CalculateIntroWaypoint();
    // The logo is removed at the end of a frame, so it can't be counted before this one has run.
    loop.frame(1.0 / 60.0);
    const bool starts = std::string(state) == "introanim";
    EXPECT_EQ(gc.MainGameState, starts ? "playing" : state);
    EXPECT_EQ(buttons.activeSelf(), starts);
    EXPECT_EQ(countNamed("Logo"), starts ? 0 : 1);
    SceneManager::shutdown();
  }
  const auto states = traced("state");
  ASSERT_FALSE(states.empty());
  // The intro case comes last in the list, so the last traced state is its change to play.
  EXPECT_EQ(states.back()["value"], "playing");
}

TEST_F(GameControllerTest, WaypointTriggerReactsOnlyToThePlayerCarBody) {
  GameController& gc = makeController();
  gc.MainGameState = "introanim";
  GameObject& w1 = scene().createObject("Waypoint1");
  auto* trigger1 = w1.addComponent<IntroWaypointDestruct>();
  GameObject& w2 = scene().createObject("Waypoint2");
  w2.transform().setPosition(Vec3(0.f, 0.f, 30.f));
  auto* trigger2 = w2.addComponent<IntroWaypointDestruct>();
  // Both triggers are held still and their callback is called by hand, so no physics step is
  // needed.
  trigger1->setEnabled(false);
  trigger2->setEnabled(false);
  auto* body = scene().createObject("playerCar").addComponent<BoxCollider>();
  auto* stranger = scene().createObject("TrafficCar").addComponent<BoxCollider>();
  trigger1->GameControllerScript = &gc;
  trigger2->GameControllerScript = &gc;
  gc.introWaypoints = {&w1, &w2};

  // The two colliders differ only in the name of their object, and the stranger must leave the
  // list as it is.
  trigger1->onTriggerEnter(*stranger);
  EXPECT_EQ(gc.introWaypoints.size(), 2u);
  // The waypoint leaves the list at once and the aim moves to the next, while its object stays
  // until the frame at the end.
  trigger1->onTriggerEnter(*body);
  ASSERT_EQ(gc.introWaypoints.size(), 1u);
  EXPECT_EQ(gc.introNextWaypoint, Vec3(0.f, 0.f, 30.f));
  EXPECT_EQ(gc.MainGameState, "introanim");
  trigger2->onTriggerEnter(*body);
  EXPECT_TRUE(gc.introWaypoints.empty());
  EXPECT_EQ(gc.MainGameState, "playing");  // in the same step as the last waypoint
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(countNamed("Waypoint1") + countNamed("Waypoint2"), 0);
}

TEST_F(GameControllerTest, StartWithoutTheScoreKeeperStopsWithOneClearLine) {
  // Added outside makeController and left enabled, so the loop runs its real start in a scene
  // without partners.
  scene().createObject("GameController").addComponent<GameController>();
  loop.frame(1.0 / 60.0);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("GameController"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("ScoreKeeper"), std::string::npos);
}

TEST_F(GameControllerTest, SpawnTheCarReplacesTheCarOnTheStartSpot) {
  GameController& gc = makeController();
  makeSpawner(3);
  makeRoadWithSpot(Vec3(4.f, 1.f, 9.f), 30.f);
  gc.SpawnTheCar(2);
  // Gives the first car a frame of its own before it is replaced, and the second call gets one
  // too, so that the counts show what is left after removal.
  loop.frame(1.0 / 60.0);
  gc.SpawnTheCar(1);
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(countNamed("MainCar"), 1);
  EXPECT_EQ(countNamed("TapTarget"), 1);  // the old target went with the old car
  EXPECT_EQ(carKind(gc), "Car1");
  EXPECT_LT(glm::distance(gc.Car->transform().position(), Vec3(4.f, 1.f, 9.f)), 1e-4f);
  // The car takes the spot's heading as well as its position.
  EXPECT_NEAR(gc.Car->transform().eulerAngles().y, 30.f, 1e-3f);
  GameObject* target = gc.CarClickTargetSpawned.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->transform().parent(), &gc.Car->transform());
  EXPECT_LT(glm::distance(target->transform().position(), Vec3(4.f, 1.f, 9.f)), 1e-4f);
  // The spawned car hangs under the spawner, and the tap target under the car, which is why
  // removing a car takes its target along.
  EXPECT_EQ(gc.Car->transform().parent(), &gc.CarSpawning->transform());
}

// TriggerSlowmo is called with the state already at gameover, and one frame later the view, the
// texts, the animations and the leftovers of the run must all have changed.
TEST_F(GameControllerTest, GameOverSequenceCutsToTheCrashViewAndClearsTheRun) {
  GameController& gc = makeController();
  gc.MainGameState = "gameover";
  gc.AnimatorComp = &animatorWith(gc.gameObject(), {"screenflashfull", "gameover"});
  auto* cam = scene().createObject("CarCamera").addComponent<KVR_Camera>();
  cam->setEnabled(false);
  cam->CrashCam = &scene().createObject("CrashCam");
  // The two marker positions differ, so mixing up the camera's place with its point of view would
  // show.
  cam->CrashCam->transform().setPosition(Vec3(1.f, 2.f, 3.f));
  cam->CrashLook = &scene().createObject("CrashLook");
  cam->CrashLook->transform().setPosition(Vec3(4.f, 5.f, 6.f));
  gc.CameraScript = cam;
  GameObject& backFade = scene().createObject("BackFade");
  gc.BackImage = backFade.addComponent<engine::RawImage>();
  gc.BackImage->setEnabled(false);
  std::vector<GameObject*> hud;
  for (const char* name : {"TextTimeLeft", "TurboText", "TestText", "MusicText"})
    hud.push_back(&scene().createObject(name));
  gc.TimeLeftText = hud[0];
  gc.TurboText = hud[1];
  gc.TestText = hud[2];
  gc.MusicText = hud[3];
  GameObject& black = scene().createObject("BlackScreen");
  animatorWith(black, {"blackscreenfadein", "blackscreenfadeout"});
  // Starts switched off under the black screen; the sequence has to switch it on.
  GameObject& results = scene().createObject("Results", &black.transform());
  results.setActive(false);
  gc.blackScreen = &black;
  gc.ElectroAuraSpawned = &scene().createObject("ElectroAura");
  scene().createObject("CarEngine");
  for (int i = 0; i < 3; ++i)
    scene().createObject("Traffic").setLayer(game::layers::kDestroyedAtGameOver);
  // On another layer than the traffic, so it shows that the clean-up picks objects by layer and
  // doesn't empty the scene.
  scene().createObject("Keeper").setLayer(game::layers::kTapTarget);

  gc.TriggerSlowmo();
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(cam->fovextra, -5.f);
  EXPECT_EQ(cam->camVector, Vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(cam->lookAtVector, Vec3(4.f, 5.f, 6.f));
  EXPECT_TRUE(gc.BackImage->enabled());
  for (GameObject* h : hud) EXPECT_FALSE(h->activeSelf()) << h->name();
  EXPECT_EQ(gc.AnimatorComp->currentState(), "gameover");
  EXPECT_EQ(black.getComponent<Animator>()->currentState(), "blackscreenfadeout");
  EXPECT_TRUE(results.activeSelf());
  EXPECT_EQ(countNamed("ElectroAura"), 0);
  EXPECT_EQ(countNamed("CarEngine"), 0);
  EXPECT_EQ(countNamed("Traffic"), 0);
  EXPECT_EQ(countNamed("Keeper"), 1);
}

}  // namespace
