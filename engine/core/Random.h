#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/core/MathTypes.h"

namespace engine {

// The one global generator. Float draws are uniform over the closed range
// [a, b]; integer draws from a up to but excluding b. Tests queue exact values:
// the next draws return them (an integer draw truncates a queued value).
class Random {
 public:
  static void seed(uint64_t seed);
  static float range(float a, float b);
  static int range(int a, int b);
  static float value();  // [0, 1]
  static Vec3 insideUnitSphere();
  static Vec2 insideUnitCircle();

  static void queue(std::initializer_list<double> values);
  static void queueValue(double v);
  static void clearQueue();
  // Back to the start-up seed with nothing queued.
  static void reset();
  static size_t queued();
};

}  // namespace engine
