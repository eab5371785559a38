#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace testing_support {

// Taps the player's car once when asked, as a finger would: pressed where the
// camera sees the car's tap target, released a frame later.
class CarTap : public engine::EngineSystem {
 public:
  void input() override {
    if (down_) {
      engine::Input::pointerUp();
      down_ = false;
      return;
    }
    if (!wanted) return;
    wanted = false;
    engine::GameObject* target = engine::Find("CarClickTarget");
    engine::Camera* cam = engine::Camera::main();
    if (!target || !cam) return;
    const engine::Vec3 s =
        cam->worldToScreenPoint(target->transform().position() + target->transform().up() * 0.7f);
    engine::Input::pointerDown(engine::Vec2(s.x, s.y));
    down_ = true;
  }
  bool wanted = false;

 private:
  bool down_ = false;
};

}  // namespace testing_support
