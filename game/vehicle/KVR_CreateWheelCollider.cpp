/*
 * Builds one wheel collider object for a wheel model and files it under a shared container child
 * of the car. The car is turned to identity for the duration, because the radius is measured from
 * world-aligned bounds, and is turned back once everything is in place.
 */
#include "game/vehicle/KVR_CreateWheelCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/KVR_Wheel.h"

namespace game {
namespace {

// Half the drawn height of the wheel model's widest-along-z part (the tyre rather
// than the rim), in the car's own scale; 0 when nothing of it is drawn. The car
// stands unrotated while this is measured, so the world box is the car's.
float drawnRadius(const engine::GameObject& car, const engine::GameObject& wheel) {
  bool found = false;
  engine::Bounds widest;
  for (const engine::MeshRenderer* r : wheel.getComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->bounds();
    // The strict comparison keeps the first part when several are equally wide.
    if (!found || b.size().z > widest.size().z) widest = b;
    found = true;
  }
  const float scaleY = car.transform().localScale().y;
  // A zero scale also yields 0, which avoids the division. Otherwise a world half-height of 0.7 on
  // a car scaled by 2 becomes a radius of 0.35.
  if (!found || scaleY == 0.f) return 0.f;
  return widest.extents.y / scaleY;
}

}  // namespace

engine::WheelCollider* KVR_CreateWheelCollider::CreateWheelCollider(engine::GameObject& car,
                                                                    engine::GameObject* wheel) {
  if (!wheel) {
    engine::Log::error(
        "You haven't selected your Wheel Model. Please your Wheel Model before creating Wheel "
        "Colliders. Script needs to know their sizes and positions, aye?");
    return nullptr;
  }
  engine::Transform& carT = car.transform();
  // The missing-wheel return comes before this point; any exit added between here and the final
  // setRotation() must restore the rotation too.
  const engine::Quat carRotation = carT.rotation();
  carT.setRotation(engine::identityQuat());

  // The first wheel creates the container and later calls for the same car reuse it. Its identity
  // pose and unit scale keep its space equal to the car's.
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
  // Placed at the model's position with the car's rotation, not the model's own, so the collider's
  // axes line up with the car.
  holder.transform().setPositionAndRotation(wheel->transform().position(), carT.rotation());
  holder.transform().setParent(container, true);
  // A unit local scale leaves the holder with the car's scale, the one drawnRadius() divided out.
  holder.transform().setLocalScale(engine::Vec3(1.f));

  auto* wc = holder.addComponent<engine::WheelCollider>();
  wc->radius = drawnRadius(car, *wheel);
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
  // KVR_Drivetrain records this curve's stiffness at start and scales it down while the handbrake
  // is pulled.
  wc->sidewaysFriction = grip;

  // The holder is by now a descendant of the car, so it turns back together with it.
  carT.setRotation(carRotation);
  return wc;
}

}  // namespace game
