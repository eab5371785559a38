#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Hides an editing marker's mesh once the game runs.
class DisableMesh : public engine::Behaviour {
  ENGINE_COMPONENT(DisableMesh)
 public:
  void start() override;
};

}  // namespace game
