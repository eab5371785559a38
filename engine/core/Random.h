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

  // A generator of its own for the soundtrack's choices, which come on the sound
  // device's clock: they never shift the game's draws, so the same seed, frames and
  // input play the same run whenever the songs change (a replay relies on it).
  static float musicRange(float a, float b);
  static void queueMusic(std::initializer_list<double> values);
  static size_t musicQueued();

  static void queue(std::initializer_list<double> values);
  static void queueValue(double v);
  static void clearQueue();
  // Back to the start-up seed with nothing queued.
  static void reset();
  static size_t queued();
};

}  // namespace engine
