#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;

namespace engine {

// A moving body. Its shape is every collider on its object and below it (down to
// the next body). The scene's physics world moves the object's transform after each
// step; a transform moved by game code between steps teleports the body.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  float mass = 1.f;                // kg
  float drag = 0.f;                // 1/s, share of the velocity lost per second
  float angularDrag = 0.05f;       // 1/s, share of the spin lost per second
  float maxAngularVelocity = 7.f;  // radians per second
  bool useGravity = true;
  bool isKinematic = false;          // moved by its transform only, pushes others
  bool continuousCollision = false;  // sweeps fast motion so it cannot tunnel

  void fields(FieldVisitor& v) override {
    v.field("mass", mass);
    v.field("drag", drag);
    v.field("angularDrag", angularDrag);
    v.field("maxAngularVelocity", maxAngularVelocity);
    v.field("useGravity", useGravity);
    v.field("isKinematic", isKinematic);
    v.field("continuousCollision", continuousCollision);
  }

  // Centre of mass in the object's local frame (metres); the shape's centre until set.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const Vec3& local);
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;  // m/s
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // rad/s, world axes
  void setAngularVelocity(const Vec3& w);
  // Velocity of a world point fixed to the body (m/s).
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);

  // Forces and torques gathered for the coming step (world frame, about the centre).
  Vec3 accumulatedForce() const;
  Vec3 accumulatedTorque() const;

  void onEnable() override;
  void onDisable() override;
  void onLayerChanged() override;

  // Engine bookkeeping: the Bullet body while the world holds one.
  btRigidBody* internalBody = nullptr;
  uint64_t internalWrittenVersion = 0;  // transform version after the last write-back
  bool internalHasCenterOfMass = false;
  // Forces given before the body exists wait here (world frame, about the centre).
  Vec3 internalPendingForce{0.f};
  Vec3 internalPendingTorque{0.f};

 private:
  void applyLinear(const Vec3& force, const Vec3& relativePoint, ForceMode mode, bool atPoint);
  void applyAngular(const Vec3& torque, ForceMode mode);

  Vec3 centerOfMass_{0.f};
  Vec3 velocity_{0.f};
  Vec3 angularVelocity_{0.f};
};

}  // namespace engine
