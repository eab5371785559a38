// The balance of the mix a player hears at full speed, recorded from the real game
// scene through the same loopback output as --audio-out: the music at the default
// slider must be heard clearly over the engine at 295 km/h. The run is recorded twice,
// once with the sound slider down (what is left is the music) and once with the
// music slider down (the engine and the effects); the seed and the frames are the
// same, so both hold the same moment of the same run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "content/music/Soundtrack.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/RoadblockSpawn.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "support/EngineFixture.h"
#include "support/MixAnalysis.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

constexpr double kFullSpeedKmh = 295.0;
constexpr double kListenSeconds = 4.0;

class MixBalanceTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    for (const std::string& f : files) std::filesystem::remove(f);
  }
  std::string path(const std::string& name) {
    files.push_back((std::filesystem::temp_directory_path() /
                     ("ch-balance-" + std::to_string(::getpid()) + "-" + name))
                        .string());
    return files.back();
  }

  struct Recording {
    mix_analysis::Wav wav;
    double fullSpeedAt = -1.0;           // seconds into the recording
    std::vector<std::string> ungrouped;  // objects whose sources have no mixer group
  };

  // Plays the real scene with the autopilot, the countdown held, until the car has
  // held full speed for a moment, then listens a few seconds more.
  Recording record(const std::string& prefsText, const std::string& name) {
    EngineServices::resetAll();
    Random::seed(13);
    const std::string prefs = path(name + ".json");
    std::ofstream(prefs) << prefsText;
    Preferences::open(prefs);
    const std::string wav = path(name + ".wav");
    EXPECT_TRUE(Audio::open(true, wav));
    Screen::setSize(1280, 720);
    content::registerScenes();
    app::HeadlessDevices devices;
    app::Autopilot hand;
    AudioSystem audio;
    loop.addSystem(&devices);
    loop.addSystem(&hand);
    loop.addSystem(&audio);
    SceneManager::loadImmediately("KVR_SampleScene");
    // The car must reach full speed: the road is kept empty of traffic (whose sounds
    // the traffic cars' own test finds under the traffic's group).
    testing_support::keepTrafficOff(*FindObjectOfType<game::GameController>());
    Recording r;
    double heldSince = -1.0;
    for (int f = 0; f < 60 * 200; ++f) {
      loop.frame(1.0 / 60.0);
      if (loop.faulted()) {
        ADD_FAILURE() << loop.faultMessage();
        break;
      }
      // Held at full speed, not beyond it: the turbos the driver picks up stay unused.
      if (auto* keeper = FindObjectOfType<game::ScoreKeeping>()) {
        keeper->TimeLeft = 10;
        keeper->turboAmount = 0;
      }
      auto* gc = FindObjectOfType<game::GameController>();
      if (gc) testing_support::keepTrafficOff(*gc);  // the score keeper re-rolls it
      // Nor roadblocks: their sirens are the police's, measured in their own tests.
      for (auto* block : FindObjectsOfType<game::RoadblockSpawn>()) block->setEnabled(false);
      const double now = Time::realtimeExact();
      if (!gc || !gc->drivetrain || gc->MainGameState != "playing") continue;
      if (gc->drivetrain->speed < kFullSpeedKmh - 5.0) {
        heldSince = -1.0;
        continue;
      }
      if (heldSince < 0.0) heldSince = now;
      if (r.fullSpeedAt < 0.0 && now - heldSince > 1.0) r.fullSpeedAt = now;
      if (r.fullSpeedAt >= 0.0 && now > r.fullSpeedAt + kListenSeconds + 0.1) break;
    }
    // Every sound of the game sits under one of the sliders, the ones not playing
    // yet (the results' score blip) too.
    for (AudioSource* source : FindObjectsOfType<AudioSource>(/*includeInactive=*/true))
      if (!source->outputAudioMixerGroup) r.ungrouped.push_back(source->gameObject().name());
    loop.removeSystem(&audio);
    loop.removeSystem(&hand);
    loop.removeSystem(&devices);
    SceneManager::shutdown();
    EXPECT_TRUE(Audio::close());
    r.wav = mix_analysis::readWav(wav);
    return r;
  }

  std::vector<std::string> files;
};

double dbfs(double rms) {
  return 20.0 * std::log10(std::max(rms, 1e-9));
}

TEST_F(MixBalanceTest, AtFullSpeedTheMusicIsHeardOverTheEngine) {
  content::Soundtrack::enable();
  content::Soundtrack::waitReady();
  // "sv" and "mv" hold 1 minus the sound and music sliders: 1 silences one of them.
  const Recording music = record("{\"sv\": 1.0, \"mv\": 0.0}\n", "music");
  const Recording engine = record("{\"sv\": 0.0, \"mv\": 1.0}\n", "engine");
  content::Soundtrack::shutdown();
  ASSERT_TRUE(music.wav.valid) << music.wav.problem;
  ASSERT_TRUE(engine.wav.valid) << engine.wav.problem;
  ASSERT_GT(engine.fullSpeedAt, 0.0) << "the car never held full speed";
  ASSERT_NEAR(music.fullSpeedAt, engine.fullSpeedAt, 1e-9) << "the two runs went apart";
  EXPECT_EQ(engine.ungrouped, std::vector<std::string>{});

  const double from = engine.fullSpeedAt, to = from + kListenSeconds;
  const double musicDb = dbfs(music.wav.rms(from, to));
  const double engineDb = dbfs(engine.wav.rms(from, to));
  RecordProperty("music_dbfs", std::to_string(musicDb));
  RecordProperty("engine_dbfs", std::to_string(engineDb));
  std::printf("at %.0f km/h, %.1f..%.1f s: music %.1f dBFS, engine and effects %.1f dBFS\n",
              kFullSpeedKmh, from, to, musicDb, engineDb);
  // Over the engine, clearly: a few decibels above it, and loud enough to carry.
  EXPECT_GT(musicDb, engineDb + 3.0);
  EXPECT_GT(musicDb, -30.0);
  // And the engine is still there under it, not pushed out of the picture.
  EXPECT_GT(engineDb, musicDb - 15.0);
}

}  // namespace
