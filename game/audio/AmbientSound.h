#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class GameController;

// The menu's background ambience: faded in at the start, faded out and removed
// when a run begins.
class AmbientSound : public engine::Behaviour {
  ENGINE_COMPONENT(AmbientSound)
 public:
  float volume = 0.f;  // animated fade level, 0..1
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::Animator> AnimatorComp;
  engine::Ref<game::GameController> GameController;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("volume", volume); }

  void DestroyMe();
  engine::Routine DestroyRoutine();
};

}  // namespace game
