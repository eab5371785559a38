#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;

// Placement of a game object: local position, rotation and scale relative to
// its parent, and the world placement derived from the chain of parents.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Re-parents; keepWorld keeps the world placement (default), otherwise the
  // local values stay and the world placement follows the new parent.
  void setParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(const std::string& name) const;  // a direct child by name, or "a/b" path
  bool isChildOf(const Transform& other) const;
  Transform& root();
  int siblingIndex() const;
  // Moves this transform to `index` among its parent's children.
  void setSiblingIndex(int index);

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const;
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& degrees);
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void setForward(const Vec3& f);

  void translate(const Vec3& delta, bool worldSpace = false);
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void lookAt(const Vec3& worldPoint, const Vec3& up = kVecUp);

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;  // rotation only
  Vec3 inverseTransformDirection(const Vec3& world) const;
  Vec3 transformVector(const Vec3& local) const;  // rotation and scale
  Vec3 inverseTransformVector(const Vec3& world) const;

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  // Bumped whenever this transform or one of its parents moves (for caches).
  uint64_t version() const;

 private:
  void detachFromParent();
  void markMoved();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  uint64_t moveCount_ = 0;
};

}  // namespace engine
