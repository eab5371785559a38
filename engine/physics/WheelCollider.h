#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The suspension's spring: it pushes the wheel toward `targetPosition` of its travel.
struct JointSpring {
  float spring = 35000.f;       // N/m
  float damper = 4500.f;        // N·s/m
  float targetPosition = 0.5f;  // 0 = fully extended, 1 = fully compressed
};

// A ray-cast wheel on the body above it. The object's origin is the wheel's centre
// at full compression; the wheel hangs up to `suspensionDistance` below it, along
// the object's down axis, and rolls along the object's forward axis turned by
// `steerAngle`. Each step it casts for the ground, pushes the body up with spring,
// damper and (at full compression) a hard stop, and passes tyre grip from the
// friction curves times the load. At rest under the body's own weight the wheel
// sits at `targetPosition`.
class WheelCollider : public Component {
  ENGINE_COMPONENT(WheelCollider)
 public:
  float mass = 20.f;                  // kg
  float radius = 0.5f;                // metres
  float wheelDampingRate = 0.25f;     // N·m·s/rad, spin lost to bearings and air
  float suspensionDistance = 0.3f;    // metres of travel
  float forceAppPointDistance = 0.f;  // metres above the contact where the tyre pushes
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float motorTorque = 0.f;  // N·m, positive drives forward
  float brakeTorque = 0.f;  // N·m, never negative
  float steerAngle = 0.f;   // degrees about the wheel's up axis, positive to the right

  void fields(FieldVisitor& v) override;

  float rpm() const;  // revolutions per minute, positive rolling forward
  bool isGrounded() const { return grounded_; }
  // The ground contact of the last step; false (and a zeroed hit) when airborne.
  bool GetGroundHit(WheelHit& hit) const;
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

  // Engine: the body's wheels, once per step before the body moves.
  static void stepWheels(Rigidbody& body, std::vector<WheelCollider*>& wheels, PhysicsWorld& world,
                         float dt);
  Rigidbody* internalBody = nullptr;

  // Tools and tests: a ground contact as if the last step had found it.
  void internalSetGroundHit(const WheelHit& hit, bool grounded) {
    hit_ = hit;
    grounded_ = grounded;
  }
  // Engine and tests: the wheel's spin in rad/s.
  float angularVelocity() const { return omega_; }
  void setAngularVelocity(float w) { omega_ = w; }

 private:
  struct Contact;
  float omega_ = 0.f;
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace engine
