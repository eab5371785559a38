#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// On the player's car: the last safety net under the road. The rails and the strip
// under them keep a car on the road; should one get out all the same, off the
// road's corridor or fallen far below its surface, the run ends at once as a crash
// instead of an endless fall.
class FallOutGuard : public engine::Behaviour {
  ENGINE_COMPONENT(FallOutGuard)
 public:
  float fallLimit = 20.f;  // metres below the road surface at which the car is lost
  engine::Ref<game::GameController> GameControllerScript;  // found at start

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("fallLimit", fallLimit); }

  // Why a car at `world` is lost, or empty while it is over the road's corridor
  // and no more than `fallLimit` metres below its surface.
  static std::string lostBecause(const engine::Vec3& world, float fallLimit);
};

}  // namespace game
