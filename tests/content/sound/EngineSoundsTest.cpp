#include "content/sound/EngineSounds.h"

#include <gtest/gtest.h>

#include "content/sound/AudioChecks.h"
#include "content/sound/EngineVoices.h"
#include "game/vehicle/CarEngineAudio.h"

namespace {

using audio_checks::playAtRate;
using audio_checks::strongestPeriod;

constexpr int kRate = 48000;

// The pitch a listener hears is the firing rate; played faster by the game it
// must rise in proportion, and it must be a clear periodic note (an engine),
// not a noise. The search window spans 0.6..1.6 times the expected rate, so
// neither a subharmonic (the crank cycle) nor an overtone can be mistaken for it.
TEST(EngineSounds, FundamentalFollowsThePlaybackRate) {
  for (const audio_checks::EngineVoice& layer : audio_checks::kEngineVoices) {
    const auto x = audio_checks::channel(layer.make(kRate), 0);
    for (double rate : {0.5, 1.0, 1.6, 2.5}) {
      SCOPED_TRACE(std::string(layer.name) + " at rate " + std::to_string(rate));
      const auto played = playAtRate(x, rate, kRate / 2);
      const double expected = layer.firingHz * rate;
      const auto period = strongestPeriod(played, kRate, expected * 0.6, expected * 1.6);
      EXPECT_NEAR(period.hz, expected, expected * 0.03);
      EXPECT_GT(period.correlation, 0.6);
    }
  }
}

// Across the pitch range the game uses the engine stays in an engine's
// register: a deep note at the bottom, never up where a whine or a siren sits.
TEST(EngineSounds, PitchRangeStaysInAnEnginesRegister) {
  // The car's own engine plays at 0.75..1.25, the speed layers at 0.65..1.45;
  // the turbo takes the revs and the speed past the top, so allow a margin.
  for (const audio_checks::EngineVoice& layer : audio_checks::kEngineVoices) {
    SCOPED_TRACE(layer.name);
    EXPECT_GE(layer.firingHz * 0.65, 30.0);
    EXPECT_LE(layer.firingHz * 1.45 * 1.2, 320.0);
  }
}

// The layers the game fades between by speed: at top revs, the note of the
// loudest layer rises with the speed, with no drop where one layer hands over
// to the next (the low layer's pitch follows the revs, the others the speed).
TEST(EngineSounds, TheLoudestLayersNoteRisesWithSpeed) {
  const double bases[] = {content::engineLowFiringHz(), content::engineMidFiringHz(),
                          content::engineHighFiringHz()};
  double previous = 0.0;
  for (float speed = 60.f; speed <= 460.f; speed += 5.f) {
    SCOPED_TRACE(std::to_string(speed) + " km/h");
    const auto mix = game::CarEngineAudio::LayersAt(speed, 1.f);
    const game::CarEngineAudio::Layer layers[] = {mix.a1, mix.a2, mix.a3};
    int loudest = 0;
    for (int i = 1; i < 3; ++i)
      if (layers[i].volume > layers[loudest].volume) loudest = i;
    const double note = bases[loudest] * layers[loudest].pitch;
    EXPECT_GE(note, previous * 0.99);
    previous = note;
  }
  EXPECT_GT(previous, 1.8 * content::engineLowFiringHz());
}

TEST(EngineSounds, HasAFirmLowEnd) {
  // Most of the energy sits below 1 kHz: the first few harmonics of the
  // firing rate, measured as what a 1 kHz low-pass keeps.
  for (const audio_checks::EngineVoice& layer : audio_checks::kEngineVoices) {
    SCOPED_TRACE(layer.name);
    const auto x = audio_checks::channel(layer.make(kRate), 0);
    double low = 0.0, all = 0.0, state = 0.0;
    const double a = 1.0 - std::exp(-2.0 * 3.14159265 * 1000.0 / kRate);
    for (float s : x) {
      state += a * (s - state);
      low += state * state;
      all += double(s) * s;
    }
    EXPECT_GT(low / all, 0.7);
  }
}

TEST(EngineSounds, DriveAwayRevsUp) {
  const auto x = audio_checks::channel(content::makeDriveAway(kRate), 0);
  const std::size_t window = kRate / 5;
  const auto early =
      strongestPeriod({x.begin() + window / 2, x.begin() + window * 3 / 2}, kRate, 40.0, 300.0);
  const auto late =
      strongestPeriod({x.end() - window * 3 / 2, x.end() - window / 2}, kRate, 40.0, 300.0);
  EXPECT_GT(late.hz, early.hz * 1.8);
}

}  // namespace
