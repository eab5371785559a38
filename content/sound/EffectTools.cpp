/*
 * Supplies the steps of a short effect: generate a buffer with an oscillator sweep or noise, mould
 * it with an envelope in place, then turn it into a finished mono clip. Callers mix and filter
 * between those steps, at one common rate.
 */
#include "content/sound/EffectTools.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/Limiter.h"
#include "content/sound/synth/SynthRandom.h"

namespace content {

std::vector<float> sweep(Waveform waveform, double startHz, double endHz, double seconds,
                         int rate) {
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n);
  Oscillator osc(rate, waveform);
  // Equal times give equal musical intervals: 400 to 100 Hz passes 200 Hz halfway. Both ends must
  // be above zero for the logarithm.
  const double ratio = std::log(endHz / startHz);
  for (std::size_t i = 0; i < n; ++i) {
    osc.setFrequency(startHz * std::exp(ratio * double(i) / double(n)));
    out[i] = osc.next();
  }
  return out;
}

void shape(std::vector<float>& sound, double attackSeconds, double decaySeconds, int rate) {
  // The floor of one sample keeps zero times from dividing by zero.
  const double attack = std::max(1.0, attackSeconds * rate);
  const double fall = std::log(0.001) / std::max(1.0, decaySeconds * rate);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const double t = double(i);
    const double rise = std::min(1.0, t / attack);
    const double decay = t < attack ? 1.0 : std::exp(fall * (t - attack));
    sound[i] *= float(rise * decay);
  }
}

std::vector<float> noise(double seconds, int rate, uint64_t seed) {
  SynthRandom random(seed);
  std::vector<float> out(std::size_t(seconds * rate));
  for (float& s : out) s = random.noise();
  return out;
}

double noteHz(double midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

Pcm finish(std::vector<float> sound, int rate) {
  Pcm pcm{rate, 1, std::move(sound)};
  // Normalising comes last because the two steps before it change the peak.
  removeDc(pcm);
  fadeEdges(pcm, 0.001, 0.01);
  normalizePeak(pcm, -1.0);
  return pcm;
}

}  // namespace content
