#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Asks for a 640 x 480 full-screen picture at 30 Hz when it starts.
class CameraResolution : public engine::Behaviour {
  ENGINE_COMPONENT(CameraResolution)
 public:
  static constexpr int kWidth = 640;       // pixels
  static constexpr int kHeight = 480;      // pixels
  static constexpr int kRefreshRate = 30;  // hertz

  void start() override;
};

}  // namespace game
