#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsRecords.h"

namespace engine {

// Continuous collision for a fast body, after the step: its own shape is swept along
// the step's motion, and where it first meets something it would otherwise have
// passed through, it stops there and loses the speed it had into it.
void sweepFastBody(btDiscreteDynamicsWorld& world, BodyRecord& rec);

}  // namespace engine
