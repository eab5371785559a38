// The real game scene, headless, at frame rates from 30 to 1000 a second: the same
// tap on the car must give the same drive, the same speed at the same moment and
// the intro drive handing over to play at the same moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/InputScript.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "support/EngineFixture.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

struct Drive {
  double playStarted = -1.0;            // seconds
  std::map<int, float> speedAtHalfSec;  // km/h by multiples of 0.5 s
  Vec3 carAtEnd{0.f};                   // metres
};

class FrameRateTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() /
            ("ch-frame-rate-test-prefs-" + std::to_string(getpid()) + ".json");
    Screen::setSize(1280, 720);
    content::registerScenes();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }

  // One run from a fresh scene: the car is tapped at 2 s, drives itself through the
  // intro, and is steered left for 0.4 s in play.
  Drive drive(int fps, double seconds) {
    EngineFixture::SetUp();
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Random::seed(3);
    Input::reset();
    app::InputScriptParse parsed =
        app::parseInputScript("2 tap-object CarClickTarget\n10 down 0.25 0.5\n10.4 up\n");
    EXPECT_TRUE(parsed.script) << parsed.error;
    app::ScriptedInput hand(*parsed.script);
    FrameLoop frames;
    frames.addSystem(&hand);
    SceneManager::loadImmediately("KVR_SampleScene");
    // The drive is what this is about: the road is kept empty of traffic.
    if (auto* gc = FindObjectOfType<game::GameController>()) testing_support::keepTrafficOff(*gc);
    Drive d;
    const int halfSecond = fps / 2;
    const int total = static_cast<int>(std::lround(seconds * fps));
    for (int f = 1; f <= total; ++f) {
      frames.frame(1.0 / fps);
      if (frames.faulted()) {
        ADD_FAILURE() << frames.faultMessage();
        break;
      }
      auto* gc = FindObjectOfType<game::GameController>();
      if (!gc) continue;
      if (d.playStarted < 0 && gc->MainGameState == game::states::kPlaying)
        d.playStarted = Time::timeExact();
      if (f % halfSecond == 0 && gc->drivetrain)
        d.speedAtHalfSec[f / halfSecond] = gc->drivetrain->speed;
    }
    if (auto* gc = FindObjectOfType<game::GameController>())
      if (gc->Car) d.carAtEnd = gc->Car->transform().position();
    frames.removeSystem(&hand);
    SceneManager::shutdown();
    return d;
  }

  std::filesystem::path prefs;
};

TEST_F(FrameRateTest, TheSameTapGivesTheSameDriveFromThirtyToAThousandFramesASecond) {
  // Up to 15 s: the intro drive, the hand-over to play, a short steer and the limit's
  // climb, all before the car meets the first bend's rail.
  const double seconds = 15.0;
  const Drive reference = drive(60, seconds);
  ASSERT_GT(reference.playStarted, 2.0) << "the run never reached play at 60 fps";
  ASSERT_GT(reference.speedAtHalfSec.at(28), 100.f);  // it drives, at 14 s above 100 km/h
  ASSERT_GT(glm::length(reference.carAtEnd), 300.f);
  for (const int fps : {30, 144, 240, 1000}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    const Drive d = drive(fps, seconds);
    ASSERT_GT(d.playStarted, 0.0) << "the run never reached play";
    // Within one frame of the slower of the two rates.
    EXPECT_NEAR(d.playStarted, reference.playStarted, 1.0 / std::min(fps, 60) + 1e-6);
    // From 3.5 s, when the car is past 30 km/h: at 30 fps a frame may hand the
    // throttle to the physics one 20 ms step later, which is worth more than 2% of
    // the speed in the first second of the drive only.
    for (int half = 7; half <= 2 * static_cast<int>(seconds); ++half) {
      const float expected = reference.speedAtHalfSec.at(half);
      EXPECT_NEAR(d.speedAtHalfSec.at(half), expected, 0.02f * expected)
          << "at " << half * 0.5 << " s";
    }
    // The same way, steered the same: within a metre after some 350 m.
    EXPECT_LT(glm::length(d.carAtEnd - reference.carAtEnd), 1.f)
        << d.carAtEnd.x << "," << d.carAtEnd.z << " against " << reference.carAtEnd.x << ","
        << reference.carAtEnd.z;
  }
}

}  // namespace
