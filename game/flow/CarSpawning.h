#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
namespace game {

// Holds the player-car templates on "CarSpawn": entry i is car number i.
class CarSpawning : public engine::Behaviour {
  ENGINE_COMPONENT(CarSpawning)
 public:
  std::vector<engine::Template> Cars;
};

}  // namespace game
