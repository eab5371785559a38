#pragma once
#include "engine/core/FrameLoop.h"

namespace engine {

// Plays the audio of each frame after the late update, on unscaled time.
class AudioSystem : public EngineSystem {
 public:
  void render() override;
};

}  // namespace engine
