#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class GameController;
class ObjectPooling;
class ScoreKeeping;

// The shield's destroyer volume on the player's car: while the electric shield
// is on, whatever it touches that is not police is blown up for a second more.
class ElectricDestroying : public engine::Behaviour {
  ENGINE_COMPONENT(ElectricDestroying)
 public:
  static constexpr const char* kBurstTag = "ExplosionElectroDestroy";  // the pool's tag

  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> DestroyExplosionParticleSpawned;  // the latest kill's burst
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<engine::Animator> TimeTextAnim;
  engine::Ref<game::ObjectPooling> objectPooler;

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  // The scene's volume is a trigger: what drives into it counts as a touch.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void blowUp(engine::GameObject& other);
};

}  // namespace game
