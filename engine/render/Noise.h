#pragma once

namespace engine::Noise {

// Two-dimensional Perlin gradient noise scaled to about 0..1 (0.5 on whole
// coordinates), smooth and repeatable: the same point always gives the same value.
float perlin(float x, float y);

}  // namespace engine::Noise
