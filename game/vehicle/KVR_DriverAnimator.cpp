/*
 * Feeds the car's steering into a float parameter of the driver's animator each frame.
 */
#include "game/vehicle/KVR_DriverAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/vehicle/KVR_Inputs.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_DriverAnimator);

void KVR_DriverAnimator::start() {
  inputs = gameObject().getComponent<KVR_Inputs>();
  // A missing animator throws here, whereas missing inputs only disable the component at its first
  // update.
  if (!driverAnimator)
    throw SceneFault("KVR_DriverAnimator on '" + gameObject().name() +
                     "': driverAnimator is not set");
}

void KVR_DriverAnimator::update() {
  if (!inputs || !driverAnimator) {
    setEnabled(false);
    return;
  }
  // Steering of 0.5 sets the parameter to 1.
  driverAnimator->SetFloat(animatorParameter, inputs->steering * kSteeringToParameter);
}

}  // namespace game
