/*
 * Measures the filter's gain for steady sines in each mode, then sweeps its settings abruptly to
 * see that the output stays finite. Test tones come from the oscillator.
 */
#include "content/sound/synth/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/sound/synth/Oscillator.h"

namespace {

using Mode = content::StateVariableFilter::Mode;

// Gain of the filter for a steady sine, measured after it settles.
double gainAt(Mode mode, double cutoff, double hz) {
  const int rate = 48000;
  content::StateVariableFilter filter(rate, mode);
  filter.set(cutoff, 0.0);
  content::Oscillator sine(rate);
  sine.setFrequency(hz);
  double in = 0.0, out = 0.0;
  for (int i = 0; i < rate / 2; ++i) {
    const float x = sine.next();
    const float y = filter.process(x);
    // Skips the first quarter second while the filter settles. Both sums cover the same samples,
    // so their length cancels in the ratio.
    if (i > rate / 4) {
      in += double(x) * x;
      out += double(y) * y;
    }
  }
  return std::sqrt(out / in);
}

// With the cutoff at 1000 Hz, a two-pole slope leaves about 1/100 ten times past it, hence the
// 0.02 limits. The band-pass is expected to reach only about one half at its centre.
TEST(StateVariableFilter, PassesAndStopsTheRightBands) {
  struct Case {
    Mode mode;
    double hz;
    double minGain, maxGain;
  } const cases[] = {
      {Mode::LowPass, 100.0, 0.95, 1.05},   {Mode::LowPass, 10000.0, 0.0, 0.02},
      {Mode::HighPass, 100.0, 0.0, 0.02},   {Mode::HighPass, 10000.0, 0.95, 1.05},
      {Mode::BandPass, 1000.0, 0.45, 0.55}, {Mode::BandPass, 50.0, 0.0, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.mode)) + " at " + std::to_string(c.hz) + " Hz");
    const double g = gainAt(c.mode, 1000.0, c.hz);
    EXPECT_GE(g, c.minGain);
    EXPECT_LE(g, c.maxGain);
  }
}

TEST(StateVariableFilter, StaysStableWhenSweptToItsLimits) {
  content::StateVariableFilter filter(48000);
  content::Oscillator saw(48000, content::Waveform::Saw);
  saw.setFrequency(55.0);
  for (int i = 0; i < 48000; ++i) {
    // Every 16 samples the cutoff jumps between 5 Hz and 40000 Hz, the latter above half the
    // sample rate, at resonance 1.
    if (i % 16 == 0) filter.set(i % 32 == 0 ? 5.0 : 40000.0, 1.0);  // out of range on purpose
    ASSERT_TRUE(std::isfinite(filter.process(saw.next()))) << i;
  }
}

}  // namespace
