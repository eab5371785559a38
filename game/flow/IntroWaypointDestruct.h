#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// An intro waypoint: when the car's body reaches it, it leaves the controller's
// list, the car heads for the next one, and it removes itself.
class IntroWaypointDestruct : public engine::Behaviour {
  ENGINE_COMPONENT(IntroWaypointDestruct)
 public:
  engine::Ref<game::GameController> GameControllerScript;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
