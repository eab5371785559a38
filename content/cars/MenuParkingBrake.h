#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {
class GameController;
class KVR_Drivetrain;
}  // namespace game

namespace content {

// Holds the player's car on its spot while the menu shows: the foot brake is on
// until the run starts, then let go for good (nothing else uses it).
class MenuParkingBrake : public engine::Behaviour {
  ENGINE_COMPONENT(MenuParkingBrake)
 public:
  void start() override;
  void update() override;

 private:
  engine::Ref<game::GameController> controller_;
  engine::Ref<game::KVR_Drivetrain> drivetrain_;
};

}  // namespace content
