/*
 * Links one physics wheel to its visible model and to the car. awake() finds the car's parts and
 * puts the model under a new pivot, and start() throws if a needed part was not found. After that
 * update() poses the pivot each frame, while fixedUpdate() publishes ground contact and road speed
 * and pushes the player's car down. Both do nothing while the drivetrain is disabled.
 */
#include "game/vehicle/KVR_Wheel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Wheel);

engine::WheelCollider* KVR_Wheel::wheelCollider() {
  if (!wheelCollider_) wheelCollider_ = gameObject().getComponent<engine::WheelCollider>();
  return wheelCollider_.get();
}

std::string KVR_Wheel::missingModelText() const {
  const KVR_Drivetrain* car = gameObject().getComponentInParent<KVR_Drivetrain>();
  const std::string carName = car ? car->gameObject().name() : std::string("car");
  return gameObject().name() + " wheel of the " + carName +
         " is missing wheel model. This wheel is disabled";
}

bool KVR_Wheel::drivetrainEnabled() const {
  const KVR_Drivetrain* d = drivetrain.get();
  return d && d->enabled();
}

void KVR_Wheel::awake() {
  if (!wheelModel) {
    engine::Log::error(missingModelText());
    setEnabled(false);
    return;
  }
  rigid = gameObject().getComponentInParent<engine::Rigidbody>();
  drivetrain = gameObject().getComponentInParent<KVR_Drivetrain>();
  engine::WheelCollider* wc = wheelCollider();
  // A wheel without its car is reported at start, where the frame loop can stop the game.
  if (!rigid || !drivetrain || !wc) return;
  // The wheel's mass follows the car's: a body of 1500 kg gets wheels of 60 kg.
  wc->mass = rigid->mass / 25.f;

  // The visible wheel turns about a pivot aligned with the car, whatever rotation the
  // imported model had; its parts are flattened under it.
  engine::Transform& model = wheelModel->transform();
  engine::GameObject& pivot = scene().createObject(wheelModel->name());
  pivot.setLayer(wheelModel->layer());
  pivot.transform().setPosition(model.position());
  // The pivot is placed at the model's centre before it joins the body, and keeps that world
  // position; only then are its rotation and scale reset relative to the car.
  pivot.transform().setParent(&rigid->transform(), true);
  pivot.transform().setLocalRotation(engine::identityQuat());
  pivot.transform().setLocalScale(engine::Vec3(1.f));
  // The whole tree is listed first and moved afterwards, because setParent() changes the child
  // lists that this walk reads.
  std::vector<engine::Transform*> parts;
  std::vector<engine::Transform*> open{&model};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    parts.push_back(t);
    for (engine::Transform* c : t->children()) open.push_back(c);
  }
  for (engine::Transform* t : parts) t->setParent(&pivot.transform(), true);
  // From here on wheelModel means the pivot, so update() turns all the parts together.
  wheelModel = &pivot;
}

void KVR_Wheel::start() {
  const std::string who = "KVR_Wheel on '" + gameObject().name() + "'";
  if (!rigid) throw engine::SceneFault(who + ": no Rigidbody in its parents");
  if (!drivetrain) throw engine::SceneFault(who + ": no KVR_Drivetrain in its parents");
  if (!wheelCollider()) throw engine::SceneFault(who + ": object has no WheelCollider");
  GameControllerScript = &engine::RequireComponent<game::GameController>("GameController", who);
}

void KVR_Wheel::update() {
  engine::WheelCollider* wc = wheelCollider();
  if (!drivetrain || !wc || !GameControllerScript) {
    setEnabled(false);
    return;
  }
  // In the menu the visible wheels hold their pose and collect no spin.
  if (!drivetrain->enabled() || GameControllerScript->MainGameState == states::kInMenu) return;
  if (!wheelModel) {
    engine::Log::error(missingModelText());
    setEnabled(false);
    return;
  }
  // One revolution per minute is 6 degrees per second, so 100 rpm over a frame of 0.02 s adds 12
  // degrees.
  wheelRotation += wc->rpm() * 6.f * engine::Time::deltaTime();
  const engine::Quat r = wc->transform().rotation();
  // r.z is the quaternion's z component, used as degrees: a tiny lean, as designed.
  wheelModel->transform().setRotation(r *
                                      engine::QuatMath::Euler(wheelRotation, wc->steerAngle, r.z));
}

void KVR_Wheel::fixedUpdate() {
  if (!drivetrainEnabled() || !rigid) return;
  engine::WheelCollider* wc = wheelCollider();
  if (!wc) return;
  engine::WheelHit hit;
  // KVR_RigidStabilizer reads this flag and rights the car only when it is false on all the wheels
  // it holds.
  isGrounded = wc->GetGroundHit(hit);
  rpm = wc->rpm();
  // At 800 rpm with a radius of 0.35, no slip and a body scale of 1 this gives 100 km/h; a forward
  // slip of 0.5 lowers it to 87.5.
  wheelRPMToSpeed = (rpm * wc->radius / 2.8f) * engine::Mathf::Lerp(1.f, 0.75f, hit.forwardSlip) *
                    rigid->transform().lossyScale().y;
  // Each wheel adds its own push, so the total grows with the number of wheels. The force acts
  // along the car's own down axis, not the world's, and vanishes at zero throttle.
  if (gameObject().layer() == layers::kPlayerCar)
    rigid->addRelativeForce(engine::Vec3(0.f, -60000.f * drivetrain->inputGas, 0.f));
}

}  // namespace game
