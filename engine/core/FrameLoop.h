#pragma once
#include <string>
#include <vector>

namespace engine {

// A platform service that takes part in every frame (input devices, the
// renderer, the trace sampler).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input() {}
  virtual void render() {}
  virtual void endFrame() {}
};

// Runs frames in the engine's fixed order over every loaded scene:
// clock, input, start, fixed steps, update, routines, animators, late update,
// render, destroys, scene loads, end-of-frame services.
class FrameLoop {
 public:
  void addSystem(EngineSystem* system) { systems_.push_back(system); }
  void removeSystem(EngineSystem* system);

  // One frame; rawDelta is the wall (or virtual) time since the previous frame.
  void frame(double rawDelta);
  // A paused frame: input and render only, no clock advances.
  void pausedFrame();

  // A scene fault stopped the game: the program should exit with status 1.
  bool faulted() const { return faulted_; }
  const std::string& faultMessage() const { return faultMessage_; }

 private:
  template <class Fn>
  void guarded(const char* stage, Fn&& fn);

  std::vector<EngineSystem*> systems_;
  bool faulted_ = false;
  std::string faultMessage_;
};

}  // namespace engine
