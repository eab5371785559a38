#include "content/audio/synth/Oscillator.h"

#include <gtest/gtest.h>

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
      const float mid = w == Waveform::Pulse ? -0.5f : 0.0f;
      if (previous < mid && s >= mid) ++rises;
      previous = s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(rises, 441, 1);
    EXPECT_LE(peak, 1.1f);  // band-limiting overshoots a hair, never more
  }
}

}  // namespace
