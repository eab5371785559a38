#include "game/world/FallOutGuard.h"

#include <cstdio>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/world/RoadPiece.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FallOutGuard);

namespace {
// The downward look for the road starts high over any jump and reaches far below.
constexpr float kLookFromAbove = 1000.f;  // metres
constexpr float kLookDown = 3000.f;       // metres
}  // namespace

void FallOutGuard::start() {
  GameControllerScript =
      &engine::RequireComponent<GameController>("GameController", "FallOutGuard");
}

std::string FallOutGuard::lostBecause(const engine::Vec3& world, float fallLimit) {
  // The road's pieces (the surface and the rails on it) lie on the default layer;
  // looking straight down from high above the car, the first of them met is the
  // road over or under it. Whatever else stands on that layer is looked through.
  engine::Vec3 from = world + engine::Vec3(0.f, kLookFromAbove, 0.f);
  for (int tries = 0; tries < 8; ++tries) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(from, engine::Vec3(0.f, -1.f, 0.f), kLookDown,
                                  layers::bit(layers::kDefault), hit) ||
        !hit.collider)
      break;
    if (!hit.collider->gameObject().getComponentInParent<RoadPiece>()) {
      from = hit.point + engine::Vec3(0.f, -0.01f, 0.f);
      continue;
    }
    const float below = hit.point.y - world.y;
    if (below <= fallLimit) return "";
    char text[64];
    std::snprintf(text, sizeof text, "the car fell %.1f m below the road", below);
    return text;
  }
  char text[128];
  std::snprintf(text, sizeof text, "the car left the road's corridor at (%.1f, %.1f, %.1f)",
                world.x, world.y, world.z);
  return text;
}

void FallOutGuard::update() {
  GameController* gc = GameControllerScript.get();
  if (!gc) return;
  if (gc->MainGameState != states::kPlaying && gc->MainGameState != states::kIntroAnim) return;
  const std::string reason = lostBecause(transform().position(), fallLimit);
  if (!reason.empty()) gc->EndRun("CRASHED!", reason);
}

}  // namespace game
