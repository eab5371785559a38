#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameController;

// The shield's hum: it plays from the moment the aura appears and drops with
// the game's slow motion.
class ElectricAuraPitch : public engine::Behaviour {
  ENGINE_COMPONENT(ElectricAuraPitch)
 public:
  static constexpr float kPitch = 0.85f;  // playback rate at normal speed

  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::AudioSource> sound;

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game
