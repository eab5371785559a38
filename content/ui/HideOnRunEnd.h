#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {
class GameController;
}

namespace content {

// Puts its object away when the run ends: the play's hints have no business
// over the results.
class HideOnRunEnd : public engine::Behaviour {
  ENGINE_COMPONENT(HideOnRunEnd)
 public:
  void start() override;
  void update() override;

 private:
  engine::Ref<game::GameController> controller_;
};

}  // namespace content
