// The controller's start-up against a whole fixture scene: every named partner
// exists (held still), and the controller runs its real start and frame update.
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lookup.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/AmbientSound.h"
#include "game/flow/GameController.h"
#include "game/menus/PlayerSettings.h"
#include "game/vehicle/CameraRig.h"
#include "game/vehicle/KVR_Camera.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Unlike tests that call update() by hand, these leave the controller enabled and let the frame
// loop run its start and updates. The partners' scripts are switched off, so what changes in the
// scene comes from the controller.
class GameControllerStartTest : public testing_support::GameFixture {
 protected:
  // Builds the scene; `leaveOut` names one partner object that is not made.
  void buildScene(const std::string& leaveOut = "") {
    // The scope stays open until buildScene returns, so the controller's creation step finds the
    // mixer and the partners assigned after it was added.
    BuildScope build(scene());
    // Gives null for the left-out name, which is why the callers below test the result before
    // adding components.
    auto made = [&](const std::string& name) -> GameObject* {
      if (name == leaveOut) return nullptr;
      return &scene().createObject(name);
    };
    // Switches off anything that is a Behaviour and hands the same component back, so the caller
    // can cast it to its own type.
    auto still = [](Component* c) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->setEnabled(false);
      return c;
    };
    auto source = [&](const std::string& name) {
      if (GameObject* o = made(name)) o->addComponent<AudioSource>()->playOnAwake = false;
    };

    GameObject& root = scene().createObject("GameController");
    gc = root.addComponent<GameController>();
    mixer = std::make_shared<AudioMixer>("Effects");
    // The sound level test reads the level back under this name.
    mixer->exposeParameter("Volume", mixer->master());
    gc->audioMixer = mixer;
    animatorWith(root, {"screenflashmild", "screenflashfull", "turboslowmo", "gameover"});
    if (GameObject* o = made("ScoreKeeper"))
      score = static_cast<ScoreKeeping*>(still(o->addComponent<ScoreKeeping>()));
    if (GameObject* o = made("FlashAnim")) {
      flash = o->addComponent<engine::RawImage>();
      flash->color = Color(0.9f, 0.8f, 0.7f, 0.f);
    }
    if (GameObject* o = made("BackFade")) o->addComponent<engine::RawImage>();
    if (GameObject* o = made("CarSpawn")) {
      auto* spawner = static_cast<CarSpawning*>(still(o->addComponent<CarSpawning>()));
      spawner->Cars = carTemplates(5);
    }
    gc->CarClickTarget = plainTemplate("TapTarget");
    if (GameObject* o = made("RoadBuilder")) {
      road = static_cast<RoadBuilding*>(still(o->addComponent<RoadBuilding>()));
      // The order of the children matters: Attach is child 0 and Spot is child 1, and the start
      // test looks the spot up by that index.
      road->roadStart.push_back(Template{"Start", [](Scene& s) -> GameObject& {
                                           GameObject& piece = s.createObject("Start");
                                           s.createObject("Attach", &piece.transform());
                                           GameObject& spot =
                                               s.createObject("Spot", &piece.transform());
                                           // Off the piece's origin, so a car placed on the piece
                                           // itself instead of on its spot would be noticed.
                                           spot.transform().setLocalPosition({3.f, 0.f, 1.f});
                                           return piece;
                                         }});
    }
    if (GameObject* o = made("SpeedParticle")) still(o->addComponent<ParticleSystem>());
    made("Canvas");
    if (GameObject* o = made("TurboText")) o->addComponent<Text>();
    made("TextTimeLeft");
    made("TestText");
    made("MusicText");
    if (GameObject* o = made("CarCamera"))
      camera = static_cast<KVR_Camera*>(still(o->addComponent<KVR_Camera>()));
    if (GameObject* o = made("CameraRig"))
      rig = static_cast<CameraRig*>(still(o->addComponent<CameraRig>()));
    if (GameObject* o = made("BlackScreen"))
      animatorWith(*o, {"blackscreenfadein", "blackscreenfadeout"});
    if (GameObject* o = made("Logo")) logo = o->addComponent<engine::RawImage>();
    if (GameObject* o = made("AmbientSound")) still(o->addComponent<AmbientSound>());
    source("TurboInit");
    source("GameOver");
    source("CarTireBrake");
    made("BigText");
    made("SmallTextA");
    made("CentralTextAorig");
    // The distances 80, 30 and 55 are out of order, so the order of creation doesn't already put
    // the nearest first.
    for (Vec3 at : {Vec3(0.f, 0.f, 80.f), Vec3(0.f, 0.f, 30.f), Vec3(0.f, 0.f, 55.f)}) {
      GameObject& w = scene().createObject("Waypoint");
      w.setTag("IntroWaypoints");
      w.transform().setPosition(at);
    }
  }
  // The first frame runs the controller's start. A partner that can't be found shows up as a fault
  // in the loop, and its message is printed with the failure.
  void startUp() {
    loop.frame(1.0 / 60.0);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  }

  // Filled by buildScene for the scene it has just made; a pointer whose partner was left out is
  // not set by that call.
  GameController* gc = nullptr;
  std::shared_ptr<AudioMixer> mixer;
  engine::RawImage* flash = nullptr;
  engine::RawImage* logo = nullptr;
  RoadBuilding* road = nullptr;
  KVR_Camera* camera = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(GameControllerStartTest, StartLaysTheRoadSpawnsADrawnCarAndAimsAtTheNearestWaypoint) {
  buildScene();
  score->unlockedCars = 3;
  // The values are used in the order they are drawn. With three cars unlocked the choice is 0 to
  // 2, so 2.0 picks the last of them, though the spawner has five.
  Random::queue({0.0, 2.0});  // the start piece's heading, then the car
  startUp();
  EXPECT_EQ(gc->selectedCar, 2);
  EXPECT_EQ(carKind(*gc), "Car2");
  ASSERT_TRUE(road->roadBuilt[0]);
  // Read from the piece after it was laid, so the check holds for whatever heading the piece was
  // given.
  const Transform& spot = *road->roadBuilt[0]->transform().child(1);
  EXPECT_LT(glm::distance(gc->Car->transform().position(), spot.position()), 1e-4f);
  EXPECT_EQ(camera->playerCar.get(), gc->Car.get());
  EXPECT_EQ(rig->playerCar.get(), gc->Car.get());
  EXPECT_EQ(gc->introWaypoints.size(), 3u);
  EXPECT_EQ(gc->MainGameState, "inmenu");
  // The controller keeps the flash image's own colour, which the later flashes are built on.
  EXPECT_EQ(gc->actualColor, Color(0.9f, 0.8f, 0.7f, 0.f));
  EXPECT_EQ(Find("BlackScreen")->getComponent<Animator>()->currentState(), "blackscreenfadein");
}

TEST_F(GameControllerStartTest, WithNoUnlockedCarsTheFirstCarStands) {
  buildScene();
  score->unlockedCars = 0;
  // Only the heading is queued. Car 0 is expected although the unlocked count is zero.
  Random::queue({0.0});
  startUp();
  EXPECT_EQ(gc->selectedCar, 0);
  EXPECT_EQ(carKind(*gc), "Car0");
}

TEST_F(GameControllerStartTest, SoundLevelComesFromTheStoredAttenuation) {
  // The logarithm is the natural one, so 0.5 gives 20 * -0.693, about -13.9. A stored 0 has to
  // give level 0, as its logarithm would be minus infinity.
  const std::pair<float, float> cases[] = {{0.f, 0.f}, {0.5f, 20.f * std::log(0.5f)}};
  for (auto [sv, decibels] : cases) {
    // Stored before the scene is built, because the level is set during the build; no frame runs
    // in this test.
    Preferences::setFloat("sv", sv);
    buildScene();
    // A value neither case expects, so a level that was never read can't pass.
    float level = 99.f;
    ASSERT_TRUE(mixer->getFloat("Volume", level));
    EXPECT_NEAR(level, decibels, 1e-3f) << sv;
    SceneManager::shutdown();
  }
}

TEST_F(GameControllerStartTest, WhiteFlashAndLogoFadeFollowTheAnimatedFields) {
  buildScene();
  score->unlockedCars = 3;
  startUp();
  gc->flashWhiteEnabled = true;
  gc->flashController = 0.25f;
  loop.frame(1.0 / 60.0);
  EXPECT_TRUE(flash->enabled());
  // The opacity is one minus flashController, here 1 - 0.25, while red stays as the scene set it.
  EXPECT_NEAR(flash->color.a, 0.75f, 1e-6f);
  EXPECT_NEAR(flash->color.r, 0.9f, 1e-6f);
  // REDUCE FLASHING leaves a quarter of every white flash.
  auto* settings = scene().createObject("PlayerSettings").addComponent<game::PlayerSettings>();
  settings->SetReduceFlashing(true);
  // A quarter of 1 - level gives 0.1875, 0.25 and 0.025. The setting applies from the next frame,
  // also to a flash already under way.
  for (float level : {0.25f, 0.f, 0.9f}) {
    gc->flashController = level;
    loop.frame(1.0 / 60.0);
    EXPECT_NEAR(flash->color.a, 0.25f * (1.f - level), 1e-6f) << level;
  }
  settings->SetReduceFlashing(false);
  gc->flashController = 0.f;
  loop.frame(1.0 / 60.0);
  EXPECT_NEAR(flash->color.a, 1.f, 1e-6f);
  // Ending the flash switches the image off as a whole and doesn't just make it transparent.
  gc->flashWhiteEnabled = false;
  loop.frame(1.0 / 60.0);
  EXPECT_FALSE(flash->enabled());

  logo->color = Color(1.f, 0.f, 0.f, 1.f);
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(logo->color, Color(1.f, 0.f, 0.f, 1.f));  // the menu keeps the logo as it is
  gc->MainGameState = "introanim";
  // Eight seconds are enough for the fade to come within a thousandth of zero. Only the opacity
  // goes; the red stays.
  for (int i = 0; i < 60 * 8; ++i) loop.frame(1.0 / 60.0);
  EXPECT_EQ(logo->color.r, 1.f);
  EXPECT_NEAR(logo->color.a, 0.f, 1e-3f);
}

// The fault has to name both the missing object and the controller that needed it, so a broken
// scene can be mended from the message alone.
TEST_F(GameControllerStartTest, AMissingPartnerStopsTheGameNamingIt) {
  for (const char* missing : {"CarSpawn", "CentralTextAorig", "CarTireBrake"}) {
    SCOPED_TRACE(missing);
    buildScene(missing);
    loop.frame(1.0 / 60.0);
    ASSERT_TRUE(loop.faulted());
    EXPECT_NE(loop.faultMessage().find(missing), std::string::npos) << loop.faultMessage();
    EXPECT_NE(loop.faultMessage().find("GameController"), std::string::npos);
    SceneManager::shutdown();
    // The old loop has faulted, so the next case needs a new one as well as a new scene.
    loop = FrameLoop();
  }
}

}  // namespace
