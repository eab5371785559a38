#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Distant scenery (skyline, hills) that rides with the chase camera's look
// anchor at a fixed offset and a fixed world turn, so it never comes closer.
class BGAttach : public engine::Behaviour {
  ENGINE_COMPONENT(BGAttach)
 public:
  static constexpr engine::Vec3 kOffset{-300.f, -60.f, -300.f};  // metres from "MidLook"
  static constexpr engine::Vec3 kTurn{-90.f, 0.f, 0.f};          // world Euler angles, degrees

  engine::Ref<engine::GameObject> Camera;  // "MidLook"

  void awake() override;
  void update() override;
};

}  // namespace game
