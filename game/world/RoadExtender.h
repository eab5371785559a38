#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class RoadBuilding;

// The trigger near a segment's end: the player's car crossing it extends the road.
class RoadExtender : public engine::Behaviour {
  ENGINE_COMPONENT(RoadExtender)
 public:
  engine::Ref<game::RoadBuilding> RoadBuilding;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::GameObject> MainCar;
  engine::Ref<engine::GameObject> playerCar;
  engine::Ref<engine::GameObject> GameController;
  engine::Ref<engine::GameObject> RoadBuilder;
};

}  // namespace game
