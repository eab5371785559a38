// --audio-out renders the game's real mix through OpenAL Soft's loopback device.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/MixAnalysis.h"
#include "support/RunGame.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/audio/OST.h"

namespace {

using mix_analysis::readWav;
using mix_analysis::Wav;

// Builds a name only and creates nothing; the process id keeps test programs running side by side
// off each other's files.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ch-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// Makes a mono sine in memory, so the test needs no sound asset. At 22050 Hz, 30 s comes to 661500
// samples, and the 0.8 peak stays inside full scale.
engine::AudioClipPtr tone(float seconds, float hz) {
  const int rate = 22050;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.8f * std::sin(2.f * 3.14159265f * hz * float(i) / rate);
  return std::make_shared<engine::AudioClip>("tone", 1, rate, std::move(s));
}

// A scene that only plays the soundtrack: two tone songs.
void buildSoundtrackScene(engine::Scene& s) {
  auto* ost = s.createObject("Music").addComponent<game::OST>();
  for (float hz : {220.f, 330.f}) {
    game::Sound song;
    song.clip = tone(30.f, hz);
    song.FirstTitle = "Tone";
    song.SecondTitle = std::to_string(int(hz)) + " Hz";
    ost->songs.push_back(song);
  }
}

class AudioOut : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setQuiet(true);
    prefs = tempPath("prefs.json");
    wav = tempPath("mix.wav");
  }
  // Removing a file that does not exist is no error, so this also serves the test whose mix is
  // never written.
  void TearDown() override {
    // A run in this process leaves its services set up for the game.
    engine::EngineServices::resetAll();
    engine::Log::setQuiet(false);
    std::filesystem::remove(prefs);
    std::filesystem::remove(wav);
  }
  std::string prefs, wav;
};

TEST_F(AudioOut, TheMixOfAHeadlessRunIsAValidWavThatCarriesTheMusic) {
  // The scene is registered in this process, so the run has to happen here too, through runGame,
  // which picks it by the name set in the options. The tests that start the binary use TestTrack
  // instead.
  engine::SceneManager::registerScene("AudioOutSoundtrack", buildSoundtrackScene);
  app::Options o;
  o.headless = true;
  o.seconds = 5.0;
  o.seed = 7;
  o.scene = "AudioOutSoundtrack";
  o.prefsFile = prefs;
  o.audioOut = wav;
  // The file is read only after the run has returned with success.
  ASSERT_EQ(app::runGame(o), 0);

  const Wav w = readWav(wav);
  ASSERT_TRUE(w.valid) << w.problem;
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.rate, 48000);
  EXPECT_EQ(w.bits, 16);
  EXPECT_NEAR(w.seconds(), 5.0, 0.05);
  // The first song starts 3 s in: silence before, music after.
  EXPECT_LT(w.rms(0.0, 2.8), 1e-4);
  // The two windows leave 2.8 s to 3.3 s unchecked, so the exact moment of the start does not
  // matter. A sine with a 0.8 peak has an RMS near 0.57, which leaves the 0.01 limit ample room
  // for volume settings.
  EXPECT_GT(w.rms(3.3, 5.0), 0.01);
}

using testing_support::RunResult;
RunResult runBinary(const std::string& args) {
  return testing_support::runGame(args);
}

TEST_F(AudioOut, TheGameBinaryWritesAWavAsLongAsTheRun) {
  const RunResult r = runBinary("--headless --seconds 2 --scene TestTrack --prefs " + prefs +
                                " --audio-out " + wav);
  ASSERT_EQ(r.status, 0) << r.output;
  const Wav w = readWav(wav);
  ASSERT_TRUE(w.valid) << w.problem;
  EXPECT_EQ(w.channels, 2);
  EXPECT_NEAR(w.seconds(), 2.0, 0.05);
}

TEST_F(AudioOut, AFileThatCannotBeMadeStopsTheRunNamingIt) {
  // The parent directory is never created, so opening the file for writing has to fail.
  const std::string bad = tempPath("no-such-dir") + "/mix.wav";
  const RunResult r = runBinary("--headless --seconds 1 --scene TestTrack --prefs " + prefs +
                                " --audio-out " + bad);
  EXPECT_EQ(r.status, 1);
  // The output must hold the whole path, not just the file's name.
  EXPECT_NE(r.output.find(bad), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
