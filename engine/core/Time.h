#pragma once
#include <cstdint>

namespace engine {

// The engine's clock. A frame's raw delta is clamped to maximumDeltaTime (0.333 s);
// the scaled delta is that clamped delta times the time scale. Inside the fixed
// steps deltaTime() answers the fixed step.
class Time {
 public:
  static constexpr double kMaximumDeltaTime = 0.333;
  static constexpr double kDefaultFixedDeltaTime = 0.02;

  static float deltaTime();          // scaled seconds of this frame (fixed step inside fixedUpdate)
  static float unscaledDeltaTime();  // clamped raw seconds of this frame
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static float time();               // scaled seconds since start-up
  static float unscaledTime();
  static float timeSinceLevelLoad();  // scaled seconds since the current scene loaded
  static float realtimeSinceStartup();
  static float timeScale();
  static uint64_t frameCount();
  static bool inFixedStep();

  static double timeExact();
  static double realtimeExact();

  static void setTimeScale(float scale);
  // The longest frame the scaled clocks take in one go (default 0.333 s).
  static void setMaximumDeltaTime(float seconds);
  static float maximumDeltaTime();
  static void setFixedDeltaTime(float seconds);

  // Frame loop and tests only.
  static void reset();
  // Starts a frame: raw is the measured (or virtual) wall time since the last frame.
  static void beginFrame(double rawDelta);
  // How many fixed steps the frame owes; consumes them from the accumulator.
  static int takeFixedSteps();
  static void setInFixedStep(bool on);
  static void markLevelLoaded();
  // A paused frame advances no clock at all.
  static void beginPausedFrame();
};

}  // namespace engine
