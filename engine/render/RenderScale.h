#pragma once
#include <array>

namespace engine {

// How many pixels the 3D scene is drawn with, as a fraction of the window's size
// along each side; the UI is always drawn at the window's full size. Three ways:
// - a fixed scale (1: every pixel; 0.5: a quarter of the pixels),
// - a fixed size in pixels (the window's aspect is kept by stretching),
// - dynamic: the scale steps down (to `lowest`) while frames take longer than the
//   budget of the frame rate aimed for, and back up when there is room.
// The menus' display presets are built on this; the renderer reads sceneSize()
// every frame and the window's loop reports each frame's work time.
class RenderScale {
 public:
  static constexpr float kLowestScale = 0.25f;
  static constexpr float kLowestDynamicScale = 1.f / 1.75f;
  // The scales dynamic resolution steps through, highest first.
  static constexpr std::array<float, 5> kDynamicSteps{1.f, 0.875f, 0.75f, 0.65f,
                                                      kLowestDynamicScale};

  // A fixed fraction of the window, clamped to kLowestScale..1; dynamic goes off.
  static void setScale(float scale);
  // A fixed scene size in pixels (each side at most the window's); dynamic goes off.
  // A size that is not positive goes back to the fixed scale set last.
  static void setFixedSize(int width, int height);
  // Dynamic resolution, holding `framesPerSecond` (at least 1) between `lowest` and
  // `highest` (clamped to kLowestScale..1).
  static void setDynamic(int framesPerSecond, float lowest = kLowestDynamicScale,
                         float highest = 1.f);
  static bool dynamic() { return dynamic_; }
  static int dynamicFrameRate() { return dynamicFrameRate_; }

  // The scale in effect now (with a fixed size: the smaller side's ratio).
  static float current();
  // The scene target's size for a window of windowWidth x windowHeight.
  static void sceneSize(int windowWidth, int windowHeight, int& width, int& height);

  // One frame's work (the loop's and the driver's time, the wait for the display
  // left out), seconds; dynamic resolution decides its next step from these.
  static void frameWorked(double seconds);

  static void reset();

 private:
  static inline float fixedScale_ = 1.f;
  static inline int fixedWidth_ = 0;
  static inline int fixedHeight_ = 0;
  static inline bool dynamic_ = false;
  static inline int dynamicFrameRate_ = 60;
  static inline float lowest_ = kLowestDynamicScale;
  static inline float highest_ = 1.f;
  static inline float dynamicScale_ = 1.f;
  // The frames since the last step and their work, to judge a step by many frames.
  static inline int framesSinceStep_ = 0;
  static inline int slowFrames_ = 0;
  static inline int roomyFrames_ = 0;
};

}  // namespace engine
