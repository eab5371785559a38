#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// The trigger across a roadblock's closed lanes: whatever drives into it, the
// player's car or traffic, the police have caught the run.
class RoadBlock : public engine::Behaviour {
  ENGINE_COMPONENT(RoadBlock)
 public:
  engine::Ref<GameController> GameControllerScript;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
