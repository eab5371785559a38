#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/Pcm.h"

// Measurements the sound tests share.
namespace audio_checks {

// One channel of a Pcm as a plain buffer.
inline std::vector<float> channel(const content::Pcm& pcm, int c) {
  std::vector<float> out(pcm.frames());
  for (std::size_t f = 0; f < out.size(); ++f) out[f] = pcm.at(f, c);
  return out;
}

inline double rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
  double sum = 0.0;
  const std::size_t end = std::min(x.size(), from + count);
  for (std::size_t i = from; i < end; ++i) sum += double(x[i]) * x[i];
  return end > from ? std::sqrt(sum / double(end - from)) : 0.0;
}

inline double mean(const std::vector<float>& x) {
  double sum = 0.0;
  for (float s : x) sum += s;
  return x.empty() ? 0.0 : sum / double(x.size());
}

// The step from each sample to the next, sorted; used to judge what counts
// as a jump for this particular sound.
inline double stepPercentile(const std::vector<float>& x, double fraction) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps.empty() ? 0.0 : steps[std::size_t(fraction * double(steps.size() - 1))];
}

// Plays the sound back faster or slower as a mixer does (linear interpolation,
// looping over the end).
inline std::vector<float> playAtRate(const std::vector<float>& x, double rate, std::size_t count) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double pos = std::fmod(double(i) * rate, double(x.size()));
    const std::size_t a = std::size_t(pos);
    const double f = pos - double(a);
    out[i] = float(x[a] * (1.0 - f) + x[(a + 1) % x.size()] * f);
  }
  return out;
}

struct Period {
  double hz;           // the strongest repetition rate in the searched range
  double correlation;  // its normalised autocorrelation, 1 = perfectly periodic
};

// The strongest periodicity between minHz and maxHz over the whole buffer.
inline Period strongestPeriod(const std::vector<float>& x, int sampleRate, double minHz,
                              double maxHz) {
  const std::size_t minLag = std::size_t(sampleRate / maxHz);
  const std::size_t maxLag = std::size_t(sampleRate / minHz) + 1;
  Period best{0.0, -2.0};
  for (std::size_t lag = minLag; lag <= maxLag && lag < x.size() / 2; ++lag) {
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (std::size_t i = 0; i + lag < x.size(); ++i) {
      xy += double(x[i]) * x[i + lag];
      xx += double(x[i]) * x[i];
      yy += double(x[i + lag]) * x[i + lag];
    }
    const double c = xy / std::sqrt(xx * yy + 1e-30);
    if (c > best.correlation) best = {double(sampleRate) / double(lag), c};
  }
  return best;
}

}  // namespace audio_checks
