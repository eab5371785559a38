// --audio-out renders the game's real mix through OpenAL Soft's loopback device.
#include <gtest/gtest.h>

#include "support/RunGame.h"
#include <sys/wait.h>
#include <unistd.h>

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
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/audio/OST.h"

namespace {

struct Wav {
  bool valid = false;
  std::string problem;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved

  double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
  // Root mean square of both channels over [from, to) seconds, in 0..1.
  double rms(double from, double to) const {
    const size_t a = static_cast<size_t>(from * rate) * channels;
    const size_t b = std::min(samples.size(), static_cast<size_t>(to * rate) * channels);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) / 32768.0 : 0.0;
  }
};

uint32_t le(const std::vector<char>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(d[at + i])) << (8 * i);
  return v;
}

Wav readWav(const std::string& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 44) return w.problem = "shorter than a header", w;
  if (std::string(d.data(), 4) != "RIFF" || std::string(d.data() + 8, 8) != "WAVEfmt ")
    return w.problem = "no RIFF/WAVE header", w;
  if (le(d, 4, 4) != d.size() - 8) return w.problem = "RIFF size does not match the file", w;
  if (le(d, 20, 2) != 1) return w.problem = "not PCM", w;
  w.channels = int(le(d, 22, 2));
  w.rate = int(le(d, 24, 4));
  w.bits = int(le(d, 34, 2));
  if (le(d, 28, 4) != uint32_t(w.rate * w.channels * w.bits / 8)) return w.problem = "byte rate", w;
  if (std::string(d.data() + 36, 4) != "data") return w.problem = "no data chunk", w;
  const uint32_t bytes = le(d, 40, 4);
  if (bytes != d.size() - 44) return w.problem = "data size does not match the file", w;
  w.samples.resize(bytes / 2);
  std::memcpy(w.samples.data(), d.data() + 44, w.samples.size() * 2);
  w.valid = true;
  return w;
}

std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ch-" + std::to_string(getpid()) + "-" + name))
      .string();
}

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
  void TearDown() override {
    // A run in this process leaves its services set up for the game.
    engine::SceneManager::shutdown();
    engine::Audio::close();
    engine::Application::setHeadless(false);
    engine::Time::reset();
    engine::Log::setQuiet(false);
    std::filesystem::remove(prefs);
    std::filesystem::remove(wav);
  }
  std::string prefs, wav;
};

TEST_F(AudioOut, TheMixOfAHeadlessRunIsAValidWavThatCarriesTheMusic) {
  engine::SceneManager::registerScene("AudioOutSoundtrack", buildSoundtrackScene);
  app::Options o;
  o.headless = true;
  o.seconds = 5.0;
  o.seed = 7;
  o.scene = "AudioOutSoundtrack";
  o.prefsFile = prefs;
  o.audioOut = wav;
  ASSERT_EQ(app::runGame(o), 0);

  const Wav w = readWav(wav);
  ASSERT_TRUE(w.valid) << w.problem;
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.rate, 48000);
  EXPECT_EQ(w.bits, 16);
  EXPECT_NEAR(w.seconds(), 5.0, 0.05);
  // The first song starts 3 s in: silence before, music after.
  EXPECT_LT(w.rms(0.0, 2.8), 1e-4);
  EXPECT_GT(w.rms(3.3, 5.0), 0.01);
}

using testing_support::RunResult;
RunResult runBinary(const std::string& args) { return testing_support::runGame(args); }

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
  const std::string bad = tempPath("no-such-dir") + "/mix.wav";
  const RunResult r = runBinary("--headless --seconds 1 --scene TestTrack --prefs " + prefs +
                                " --audio-out " + bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(bad), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
