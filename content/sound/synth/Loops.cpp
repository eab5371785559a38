/*
 * Folds the tail of a rendering back over its head, on a copy cut to the loop length, and takes
 * any offset out last.
 */
#include "content/sound/synth/Loops.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "content/sound/synth/Limiter.h"

namespace content {

Pcm makeSeamlessLoop(const Pcm& rendered, double crossfadeSeconds) {
  const std::size_t overhang = std::size_t(crossfadeSeconds * rendered.sampleRate);
  // The head being blended and the tail it draws on must not overlap: 1000 frames with 200 of
  // overhang leave an 800-frame loop whose first 200 frames change.
  assert(rendered.frames() > 2 * overhang);
  const std::size_t length = rendered.frames() - overhang;
  const int ch = rendered.channels;
  Pcm loop{rendered.sampleRate, ch, {}};
  loop.samples.assign(rendered.samples.begin(), rendered.samples.begin() + length * ch);
  for (std::size_t f = 0; f < overhang; ++f) {
    // At f = 0 the loop starts with the sample that followed its last one.
    const double x = (double(f) + 0.5) / double(overhang);
    const float in = float(std::sin(0.5 * std::numbers::pi * x));
    const float out = float(std::cos(0.5 * std::numbers::pi * x));
    for (int c = 0; c < ch; ++c) {
      const std::size_t i = f * ch + c;
      loop.samples[i] = rendered.samples[i] * in + rendered.samples[length * ch + i] * out;
    }
  }
  removeDc(loop);
  return loop;
}

}  // namespace content
