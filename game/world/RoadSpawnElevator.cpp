/*
 * Eases the lift towards 25 with SmoothDamp and adds it to the height noted at start, holding x
 * and z fixed.
 */
#include "game/world/RoadSpawnElevator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

ENGINE_REGISTER_COMPONENT(RoadSpawnElevator);

void RoadSpawnElevator::start() { placedPos = transform().position(); }

void RoadSpawnElevator::update() {
  pos = engine::Mathf::SmoothDamp(pos, 25.f, uVelocity, 2.5f);
  transform().setPosition(engine::Vec3(placedPos.x, placedPos.y + pos, placedPos.z));
}
