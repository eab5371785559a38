#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class KVR_Wheel;

// One wheel of a drivetrain, as the designer lays it out.
struct KVR_Wheels {
  engine::Ref<engine::GameObject> wheelTransform;  // the wheel's object; for the designer only
  engine::Ref<KVR_Wheel> wheelCollider;            // the wheel's physics wheel and road speed
  bool isSteering = false;
  float steeringAngle = 25.f;  // degrees at full steering and standstill
  bool isTraction = false;
  bool isBrake = false;
  bool isHandbrake = false;
};

}  // namespace game
