/*
 * Swaps the lamp renderer's shared material each late update according to the drivetrain's brake
 * input, doing nothing while either reference is empty.
 */
#include "content/traffic/BrakeLights.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace content {

ENGINE_REGISTER_COMPONENT(BrakeLights);

void BrakeLights::lateUpdate() {
  game::KVR_Drivetrain* drive = drivetrain.get();
  engine::MeshRenderer* renderer = lamps.get();
  if (!drive || !renderer) return;
  renderer->sharedMaterial = drive->inputBrake > 0.f ? on : off;
}

}  // namespace content
