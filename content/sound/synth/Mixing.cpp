/*
 * Adds mono sounds, scaled and optionally panned, onto whatever a buffer already holds, so layers
 * build up by repeated calls.
 */
#include "content/sound/synth/Mixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

void panGains(float pan, float& left, float& right) {
  // Pan 0 gives 45 degrees, where root two brings both gains to 1; pan 1 gives 0 and about 1.41.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * std::numbers::pi;
  left = float(std::cos(angle) * std::numbers::sqrt2);
  right = float(std::sin(angle) * std::numbers::sqrt2);
}

void mixMono(StereoBuffer& into, const std::vector<float>& sound, std::size_t start, float gain,
             float pan) {
  // Returning here keeps the unsigned subtraction below from wrapping round.
  if (start >= into.frames()) return;
  float gl, gr;
  panGains(pan, gl, gr);
  gl *= gain;
  gr *= gain;
  const std::size_t n = std::min(sound.size(), into.frames() - start);
  for (std::size_t i = 0; i < n; ++i) {
    into.left[start + i] += sound[i] * gl;
    into.right[start + i] += sound[i] * gr;
  }
}

void addInto(std::vector<float>& into, const std::vector<float>& sound, std::size_t start,
             float gain) {
  if (start >= into.size()) return;
  const std::size_t n = std::min(sound.size(), into.size() - start);
  for (std::size_t i = 0; i < n; ++i) into[start + i] += sound[i] * gain;
}

}  // namespace content
