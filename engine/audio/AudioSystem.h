#pragma once
#include "engine/core/FrameLoop.h"

namespace engine {

// Plays the audio of each frame after the late update. Sound runs on real
// time (the virtual clock's in headless runs): slow motion does not slow it,
// and a frame held up past the longest frame step still plays its sound.
class AudioSystem : public EngineSystem {
 public:
  void render() override;

 private:
  double lastRealtime_ = 0.0;  // seconds
};

}  // namespace engine
