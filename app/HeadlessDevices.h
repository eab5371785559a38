#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"

namespace app {

// The input devices of a headless run without a script: there are none, so each
// frame only starts afresh (what was pressed or released last frame is over).
class HeadlessDevices : public engine::EngineSystem {
 public:
  void input() override { engine::Input::beginFrame(); }
};

}  // namespace app
