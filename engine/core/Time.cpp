/*
 * Keeps the engine's clock in one shared Clock, summed in doubles and mostly handed out as floats.
 * beginFrame advances it once per frame, and takeFixedSteps then turns the gathered scaled time
 * into a number of fixed steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  double delta = 0.0;
  double unscaledDelta = 0.0;
  double smoothDelta = 0.0;
  double fixedDelta = Time::kDefaultFixedDeltaTime;
  double time = 0.0;
  double unscaledTime = 0.0;
  double levelLoadTime = 0.0;
  // Sums the raw deltas without the clamp. With maxDelta at 0.1 and scale 1, a frame of 0.5 adds
  // 0.1 to time but 0.5 here.
  double realtime = 0.0;
  double scale = 1.0;
  double maxDelta = Time::kMaximumDeltaTime;
  double accumulator = 0.0;
  uint64_t frame = 0;
  bool inFixed = false;
};

Clock& clock() {
  static Clock c;
  return c;
}

}  // namespace

// Gives the fixed step while the fixed stage is flagged, so the same code works in fixedUpdate and
// update.
float Time::deltaTime() {
  const Clock& c = clock();
  return static_cast<float>(c.inFixed ? c.fixedDelta : c.delta);
}
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDelta); }
float Time::smoothDeltaTime() { return static_cast<float>(clock().smoothDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(clock().fixedDelta); }
float Time::time() { return static_cast<float>(clock().time); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::timeSinceLevelLoad() {
  // Subtracted as doubles before the cast, which keeps small differences exact late in a long run.
  return static_cast<float>(clock().time - clock().levelLoadTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtime); }
float Time::timeScale() { return static_cast<float>(clock().scale); }
uint64_t Time::frameCount() { return clock().frame; }
bool Time::inFixedStep() { return clock().inFixed; }
double Time::timeExact() { return clock().time; }
double Time::realtimeExact() { return clock().realtime; }

// A scale of 0 stops game time and the fixed steps, while unscaled time runs on.
void Time::setTimeScale(float scale) { clock().scale = std::max(0.0f, scale); }
void Time::setFixedDeltaTime(float seconds) {
  // The floor keeps the step above zero; with a step of 0 the loop in takeFixedSteps would never
  // end.
  clock().fixedDelta = std::max(0.0001f, seconds);
}

void Time::setMaximumDeltaTime(float seconds) {
  clock().maxDelta = std::max(0.001, static_cast<double>(seconds));
}
float Time::maximumDeltaTime() { return static_cast<float>(clock().maxDelta); }

// Restores the settings too, such as the scale and the fixed step.
void Time::reset() { clock() = Clock{}; }

void Time::beginFrame(double rawDelta) {
  Clock& c = clock();
  const double clamped = std::clamp(rawDelta, 0.0, c.maxDelta);
  c.unscaledDelta = clamped;
  c.delta = clamped * c.scale;
  // Moves a fifth of the way to the new delta: from 0.020 with a delta of 0.030 it becomes 0.022.
  // The first frame has no history and takes its delta directly.
  c.smoothDelta = c.frame == 0 ? c.delta : c.smoothDelta + (c.delta - c.smoothDelta) * 0.2;
  c.time += c.delta;
  c.unscaledTime += clamped;
  c.realtime += std::max(rawDelta, 0.0);
  c.accumulator += c.delta;
  ++c.frame;
}

// Counts the frame but adds nothing to any clock or to the accumulator.
void Time::beginPausedFrame() {
  Clock& c = clock();
  c.delta = 0.0;
  c.unscaledDelta = 0.0;
  ++c.frame;
}

int Time::takeFixedSteps() {
  Clock& c = clock();
  // A tiny tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  const double eps = 1e-9;
  int steps = 0;
  // With a step of 0.02 and 0.05 gathered, this takes 2 steps and leaves 0.01 for later frames.
  while (c.accumulator + eps >= c.fixedDelta) {
    c.accumulator -= c.fixedDelta;
    ++steps;
  }
  // The tolerance can take the rest slightly below zero.
  if (c.accumulator < 0.0) c.accumulator = 0.0;
  return steps;
}

void Time::setInFixedStep(bool on) { clock().inFixed = on; }
void Time::markLevelLoaded() { clock().levelLoadTime = clock().time; }

}  // namespace engine
