#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ObjectRecord;

// A shape's convex outline, used to give a single-shape body one convex hull (so
// that continuous collision can sweep it): corner points and spheres (centre, radius).
struct ConvexOutline {
  std::vector<Vec3> points;
  std::vector<Vec4> spheres;
};

// A collision shape on an object. Colliders under an enabled Rigidbody (on its object
// or below it) form that body's shape; the others are static. A trigger reports
// overlaps and never pushes anything.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.f};  // metres, the shape's centre in the object's local frame

  // The body this collider belongs to, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  void fields(FieldVisitor& v) override {
    v.field("isTrigger", isTrigger);
    v.field("center", center);
  }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onLayerChanged() override;

  // Engine: a Bullet shape in the collider's frame (the object's placement moved by
  // `center`), sized by the object's world scale.
  virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
  // Engine: the outline in a target frame (`toTarget` maps the collider's frame with
  // unit scale into it); false when the shape is not convex.
  virtual bool convexOutline(const Mat4& toTarget, const Vec3& scale, ConvexOutline& out) const = 0;
  // A shape whose size changed must be rebuilt before the next step.
  void markShapeChanged();

  // Engine bookkeeping: a stable id (the order of registration) for contact pairs.
  uint64_t internalId() const { return id_; }
  void internalSetId(uint64_t id) { id_ = id; }
  Rigidbody* internalOwner = nullptr;  // the body it is part of right now, if any
  // Its own Bullet object (static or trigger), kept while it is switched off.
  ObjectRecord* internalRecord = nullptr;
  bool internalRegistered = false;  // in the physics world's list
  bool internalChanged = false;     // queued for a rebuild

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
