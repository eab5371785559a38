#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class KVR_Wheel;

// Anti-roll bars on the front and the rear axle: the more one wheel of a pair is
// compressed than the other, the harder the pair is levelled.
class KVR_AntiRoll : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_AntiRoll)
 public:
  engine::Ref<engine::Rigidbody> rigid;  // the car's body, found at start
  engine::Ref<KVR_Wheel> frontLeft;
  engine::Ref<KVR_Wheel> frontRight;
  engine::Ref<KVR_Wheel> rearLeft;
  engine::Ref<KVR_Wheel> rearRight;
  float antiRollHorizontal = 5000.f;  // N per unit of travel difference

  void start() override;
  void fixedUpdate() override;

  void fields(engine::FieldVisitor& v) override {
    v.field("antiRollHorizontal", antiRollHorizontal);
  }

 private:
  void level(KVR_Wheel* left, KVR_Wheel* right);
};

}  // namespace game
