#pragma once
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// Colour over 0..1 (a particle's age over its lifetime), linear between keys.
class ColorGradient {
 public:
  struct Key {
    float time = 0.f;  // 0..1
    Color color{1.f};
  };
  ColorGradient() = default;
  ColorGradient(std::vector<Key> keys);
  // From `from` to `to`, for the common fade.
  static ColorGradient fade(const Color& from, const Color& to);

  Color evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;  // in time order
};

}  // namespace engine
