#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// A sheet (the sea) that rides under the chase camera's look anchor, level and
// at a fixed world turn.
class AttachToCamera : public engine::Behaviour {
  ENGINE_COMPONENT(AttachToCamera)
 public:
  static constexpr engine::Vec3 kOffset{0.f, -30.f, 0.f};  // metres from "MidLook"
  static constexpr engine::Vec3 kTurn{-90.f, 0.f, -35.f};  // world Euler angles, degrees

  engine::Ref<engine::GameObject> Camera;  // "MidLook"

  void start() override;
  void update() override;
};

}  // namespace game
