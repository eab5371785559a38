#include "content/sound/synth/Oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

TEST(Oscillator, EveryWaveformRepeatsAtItsFrequencyWithinFullScale) {
  using content::Waveform;
  for (Waveform w :
       {Waveform::Sine, Waveform::Saw, Waveform::Square, Waveform::Triangle, Waveform::Pulse}) {
    SCOPED_TRACE(int(w));
    content::Oscillator osc(48000, w);
    osc.setFrequency(441.0);
    osc.setPulseWidth(0.25);
    // Count upward crossings of the waveform's mid level over one second.
    int rises = 0;
    float previous = osc.next();
    float peak = 0.0f;
    for (int i = 1; i < 48000; ++i) {
      const float s = osc.next();
      if (previous < 0.0f && s >= 0.0f) ++rises;
      previous = s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(rises, 441, 1);
    EXPECT_LE(peak, 1.1f);  // band-limiting overshoots a hair, never more
  }
}

// Whole periods of every waveform average zero, at any pulse width: an offset
// would ride on every note and thump with its envelope.
TEST(Oscillator, EveryWaveformAndPulseWidthIsCentredOnZero) {
  using content::Waveform;
  struct Case {
    Waveform waveform;
    double width;
  };
  const Case cases[] = {{Waveform::Sine, 0.5},     {Waveform::Saw, 0.5},   {Waveform::Square, 0.5},
                        {Waveform::Triangle, 0.5}, {Waveform::Pulse, 0.3}, {Waveform::Pulse, 0.35},
                        {Waveform::Pulse, 0.1},    {Waveform::Pulse, 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.waveform)) + " width " + std::to_string(c.width));
    content::Oscillator osc(48000, c.waveform);
    osc.setFrequency(480.0);  // 100 samples a period: whole periods in a second
    osc.setPulseWidth(c.width);
    double sum = 0.0;
    float peak = 0.0f;
    for (int i = 0; i < 48000; ++i) {
      const float s = osc.next();
      sum += s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(sum / 48000.0, 0.0, 1e-3);
    EXPECT_NEAR(peak, 1.0f, 0.1f);
  }
}

}  // namespace
