#include "engine/render/Noise.h"

#include <algorithm>

#include <stb_perlin.h>

namespace engine::Noise {

float perlin(float x, float y) {
  // stb's noise lies in about -1..1 (rarely beyond); a plane through z = 0.
  const float n = stb_perlin_noise3(x, y, 0.f, 0, 0, 0);
  return std::clamp(n * 0.5f + 0.5f, 0.f, 1.f);
}

}  // namespace engine::Noise
