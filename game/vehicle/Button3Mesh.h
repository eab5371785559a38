#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameController;

// The tap on the car: a ray from the main camera through the pointer that only
// the car's tap target can stop. It starts the run in the menu and asks for a
// turbo during play, for exactly one frame.
class Button3Mesh : public engine::Behaviour {
  ENGINE_COMPONENT(Button3Mesh)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  uint32_t IgnoreMe = 0;  // layer mask the tap ray ignores
  engine::RaycastHit hit;
  engine::Ref<engine::AudioSource> carDriveAwaySound;
  bool isdown = false;

  void start() override;
  void update() override;
  // Whether this frame's press is a tap the car takes (a turbo, or the start in
  // the menu). Judged once a frame, so the screen halves, which get the same
  // press, can leave it to the car whichever of them runs first.
  bool TakesThisPress();
  void fields(engine::FieldVisitor& v) override { v.field("isdown", isdown); }

 private:
  bool judgePress();

  uint64_t judgedFrame_ = UINT64_MAX;
  bool takesPress_ = false;
};

}  // namespace game
