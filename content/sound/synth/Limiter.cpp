#include "content/sound/synth/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace content {

void Limiter::process(Pcm& pcm) const {
  const std::size_t frames = pcm.frames();
  const int channels = pcm.channels;
  if (frames == 0) return;
  const std::size_t ahead = std::max<std::size_t>(1, std::size_t(lookahead_ * pcm.sampleRate));
  const double recovery = 1.0 - std::exp(-1.0 / (release_ * pcm.sampleRate));

  // Gain each frame needs on its own, then the minimum over the look-ahead
  // window (a sliding minimum), so the gain is already down when a peak lands.
  // Only the window's frames are ever looked at, so a ring of them will do
  // however long the sound is.
  std::vector<float> needed(ahead + 1);
  auto slot = [&](std::size_t f) -> float& { return needed[f % needed.size()]; };
  auto measure = [&](std::size_t f) {
    float p = 0.0f;
    for (int c = 0; c < channels; ++c) p = std::max(p, std::fabs(pcm.samples[f * channels + c]));
    slot(f) = p > ceiling_ ? ceiling_ / p : 1.0f;
  };
  std::deque<std::size_t> window;  // frames ahead, their needed gains increasing
  auto admit = [&](std::size_t i) {
    measure(i);
    while (!window.empty() && slot(window.back()) >= slot(i)) window.pop_back();
    window.push_back(i);
  };
  for (std::size_t i = 0; i < std::min(ahead, frames); ++i) admit(i);
  double gain = 1.0;
  const double attack = 1.0 / double(ahead);
  for (std::size_t f = 0; f < frames; ++f) {
    // Frames behind leave first: the frame coming in takes the ring slot of the one before.
    while (!window.empty() && window.front() < f) window.pop_front();
    if (f + ahead < frames) admit(f + ahead);
    const double target = slot(window.front());
    if (target < gain)
      gain = std::max(target, gain - attack);
    else
      gain += (target - gain) * recovery;
    // The window minimum covers this frame, so the clamp only trims rounding.
    const double applied = std::min(gain, double(slot(f)));
    for (int c = 0; c < channels; ++c) pcm.samples[f * channels + c] *= float(applied);
  }
}

void normalizePeak(Pcm& pcm, double peakDbfs) {
  const float peak = pcm.peak();
  if (peak <= 0.0f) return;
  const float gain = float(std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& s : pcm.samples) s *= gain;
}

void removeDc(Pcm& pcm) {
  const std::size_t frames = pcm.frames();
  if (frames == 0) return;
  for (int c = 0; c < pcm.channels; ++c) {
    double sum = 0.0;
    for (std::size_t f = 0; f < frames; ++f) sum += pcm.samples[f * pcm.channels + c];
    const float mean = float(sum / double(frames));
    for (std::size_t f = 0; f < frames; ++f) pcm.samples[f * pcm.channels + c] -= mean;
  }
}

void fadeEdges(Pcm& pcm, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t frames = pcm.frames();
  const auto in = std::min(frames, std::size_t(fadeInSeconds * pcm.sampleRate));
  const auto out = std::min(frames, std::size_t(fadeOutSeconds * pcm.sampleRate));
  for (std::size_t f = 0; f < in; ++f)
    for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= float(f) / in;
  for (std::size_t k = 0; k < out; ++k) {
    const std::size_t f = frames - 1 - k;
    for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= float(k) / out;
  }
}

}  // namespace content
