// The pitch measure the recorded-mix checks rely on: over the whole range they
// search, it must land on an engine's firing rate, not on the slower crank
// cycle of its uneven cylinders nor on an overtone.
#include "support/MixAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/sound/AudioChecks.h"
#include "content/sound/EngineVoices.h"

namespace {

constexpr int kRate = 48000;
constexpr int kDecimation = 12;

double measure(const std::vector<float>& x) {
  return mix_analysis::fundamentalHz(mix_analysis::decimate(x, kRate, 600.0, kDecimation),
                                     kRate / kDecimation, 40.0, 300.0);
}

TEST(MixAnalysis, FindsTheFiringRateOfEveryEngineVoiceAcrossItsPitchRange) {
  for (const audio_checks::EngineVoice& voice : audio_checks::kEngineVoices) {
    const auto x = audio_checks::channel(voice.make(kRate), 0);
    for (double rate : {0.65, 0.75, 1.0, 1.25, 1.45}) {
      SCOPED_TRACE(std::string(voice.name) + " at rate " + std::to_string(rate));
      const double expected = voice.firingHz * rate;
      EXPECT_NEAR(measure(audio_checks::playAtRate(x, rate, kRate / 2)), expected, expected * 0.02);
    }
  }
}

TEST(MixAnalysis, ToneSilenceAndShortBuffers) {
  std::vector<float> tone(kRate / 2);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.3f * std::sin(2.0 * M_PI * 110.0 * double(i) / kRate);
  EXPECT_NEAR(measure(tone), 110.0, 1.0);
  EXPECT_EQ(measure(std::vector<float>(kRate / 2, 0.f)), 0.0);
  // Too short to hold two periods of the lowest note searched.
  EXPECT_EQ(measure(std::vector<float>(tone.begin(), tone.begin() + kRate / 50)), 0.0);
}

}  // namespace
