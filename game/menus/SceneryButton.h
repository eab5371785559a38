#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace game {

class GameController;
class RoadBuilding;

// Lays the road of the selected scenery anew and puts the car on its start.
class SceneryButton : public engine::Behaviour {
  ENGINE_COMPONENT(SceneryButton)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<game::RoadBuilding> RoadBuildingScript;
  engine::Ref<engine::GameObject> RoadBuilder;

  void start() override;
  void TaskOnClick();
};

}  // namespace game
