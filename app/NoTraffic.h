#pragma once
#include "engine/core/FrameLoop.h"

namespace app {

// For --no-traffic: before every frame the traffic chance is held below any roll,
// so no post ever places a car (the score keeper's re-rolled offset included).
class NoTraffic : public engine::EngineSystem {
 public:
  void input() override;
};

}  // namespace app
