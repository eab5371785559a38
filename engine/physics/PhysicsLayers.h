#pragma once
#include <cstdint>

namespace engine {

// Which of the 32 layers touch each other. The matrix stays symmetric; triggers use
// the same rows to decide whom they see. Content configures it once per game; every
// pair touches until told otherwise.
class PhysicsLayers {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  static void setCollision(int layerA, int layerB, bool collide);
  static bool collides(int layerA, int layerB);
  // The row of `layer`: bit n set when it touches layer n.
  static uint32_t mask(int layer);
  // Bumped on every change, so worlds know to refilter their objects.
  static uint64_t revision();
  static void reset();  // everything touches everything
};

}  // namespace engine
