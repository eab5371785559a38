#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// A clean-up volume: whatever enters it during play is removed three seconds later.
class Destroying : public engine::Behaviour {
  ENGINE_COMPONENT(Destroying)
 public:
  static constexpr int kDelay = 3;  // seconds of scaled time

  engine::Ref<engine::GameObject> toDestroy;  // the latest object to enter
  engine::Ref<game::GameController> GameController;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

  // Waits n seconds of scaled time, then removes obj if it is still there.
  engine::Routine Destroy(int n, engine::Ref<engine::GameObject> obj);
};

}  // namespace game
