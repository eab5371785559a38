#include "game/vehicle/KVR_CreateWheelCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/vehicle/KVR_Wheel.h"

namespace game {

engine::WheelCollider* KVR_CreateWheelCollider::CreateWheelCollider(engine::GameObject& car,
                                                                    engine::GameObject* wheel) {
  if (!wheel) {
    engine::Log::error(
        "You haven't selected your Wheel Model. Please your Wheel Model before creating Wheel "
        "Colliders. Script needs to know their sizes and positions, aye?");
    return nullptr;
  }
  engine::Transform& carT = car.transform();
  const engine::Quat carRotation = carT.rotation();
  carT.setRotation(engine::identityQuat());

  engine::Transform* container = carT.find("Wheel Colliders");
  if (!container) {
    engine::GameObject& c = car.scene().createObject("Wheel Colliders");
    c.transform().setParent(&carT, false);
    c.transform().setLocalPosition(engine::Vec3(0.f));
    c.transform().setLocalRotation(engine::identityQuat());
    c.transform().setLocalScale(engine::Vec3(1.f));
    container = &c.transform();
  }

  engine::GameObject& holder = car.scene().createObject(wheel->name());
  holder.transform().setPositionAndRotation(wheel->transform().position(), carT.rotation());
  holder.transform().setParent(container, true);
  holder.transform().setLocalScale(engine::Vec3(1.f));

  auto* wc = holder.addComponent<engine::WheelCollider>();
  // The radius comes from the wheel model's drawn size; models without a renderer
  // give 0, and the car's builder sets it.
  wc->radius = 0.f;
  holder.addComponent<KVR_Wheel>();
  wc->suspensionSpring.spring = 35000.f;
  wc->suspensionSpring.damper = 1500.f;
  wc->suspensionSpring.targetPosition = 0.5f;
  wc->suspensionDistance = 0.2f;
  wc->forceAppPointDistance = 0.1f;
  wc->mass = 40.f;
  wc->wheelDampingRate = 1.f;
  const engine::WheelFrictionCurve grip{0.3f, 1.f, 1.f, 1.f, 1.5f};
  wc->forwardFriction = grip;
  wc->sidewaysFriction = grip;

  carT.setRotation(carRotation);
  return wc;
}

}  // namespace game
