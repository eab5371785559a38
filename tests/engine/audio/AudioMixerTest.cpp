/*
 * Checks how mixer groups turn decibels into linear gain, through exposed parameters and through
 * nesting. A parameter is a name bound to a group: setFloat changes that group's level, getFloat
 * reads it back, and gain() gives the product of the levels from the master down to the group.
 * Levels outside -80 to +20 dB are limited, while NaN and unknown names are refused and leave the
 * stored level alone.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::AudioMixer;

struct DecibelCase {
  const char* name;
  float set;     // dB
  float readDb;  // what getFloat answers
  float gain;    // linear level of the group
};

TEST(AudioMixerTest, VolumeParameterInDecibels) {
  engine::Log::setQuiet(true);
  // std::log is the natural logarithm, so this is 20 * -0.693 = -13.86 dB, and the gain expected
  // for it is 10^(-13.86 / 20), about 0.2.
  const float ln = 20.f * std::log(0.5f);  // how the game turns a slider at 0.5 into dB
  const DecibelCase cases[] = {
      {"0 dB is full level", 0.f, 0.f, 1.f},
      {"-6 dB halves", -6.0206f, -6.0206f, 0.5f},
      {"a slider at 0.5", ln, ln, std::pow(10.f, ln / 20.f)},
      {"+20 dB is the top", 40.f, 20.f, 10.f},
      {"-80 dB is silent", -80.f, -80.f, 0.f},
      {"a slider at 0 is silent", -std::numeric_limits<float>::infinity(), -80.f, 0.f},
  };
  for (const DecibelCase& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer mixer("Main");
    auto sfx = mixer.addGroup("SFX");
    mixer.exposeParameter("Volume", sfx);
    ASSERT_TRUE(mixer.setFloat("Volume", c.set));
    // A value that no case expects, so the check below fails if getFloat leaves db unwritten.
    float db = 123.f;
    ASSERT_TRUE(mixer.getFloat("Volume", db));
    EXPECT_NEAR(db, c.readDb, 1e-4);
    EXPECT_NEAR(sfx->gain(), c.gain, 1e-4);
  }
  engine::Log::setQuiet(false);
}

TEST(AudioMixerTest, BadParametersChangeNothing) {
  engine::Log::setQuiet(true);
  engine::Log::resetCounts();
  AudioMixer mixer("Main");
  mixer.exposeParameter("Volume", mixer.addGroup("SFX"));
  ASSERT_TRUE(mixer.setFloat("Volume", -12.f));

  EXPECT_FALSE(mixer.setFloat("Volume", std::nanf("")));
  EXPECT_FALSE(mixer.setFloat("Loudness", -3.f));
  float db = 0.f;
  EXPECT_FALSE(mixer.getFloat("Loudness", db));
  ASSERT_TRUE(mixer.getFloat("Volume", db));
  EXPECT_EQ(db, -12.f);
  // Three calls were refused, but the count of warnings is two.
  EXPECT_EQ(engine::Log::warningCount(), 2);
  engine::Log::setQuiet(false);
}

TEST(AudioMixerTest, NestedGroupsMultiply) {
  AudioMixer mixer("Main");
  auto music = mixer.addGroup("Music");
  auto songs = mixer.addGroup("Songs", music);
  mixer.exposeParameter("MusicVolume", music);
  mixer.master()->setVolumeDb(-6.0206f);
  mixer.setFloat("MusicVolume", -6.0206f);
  // Songs keeps its own level at 0 dB, so the gain is 0.5 (master) * 0.5 (Music) * 1 = 0.25.
  EXPECT_NEAR(songs->gain(), 0.25f, 1e-4);
  EXPECT_EQ(mixer.findGroup("Songs"), songs);
  EXPECT_EQ(mixer.findGroup("Nope"), nullptr);
}

}  // namespace
