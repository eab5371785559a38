/*
 * Stores placement as local values and works out the world placement on demand by walking up the
 * parents. World setters convert their argument into the parent's space and store the local
 * result, so moving a parent carries its children along without touching them. The parent pointer
 * and the parent's child list describe the same link and are changed together in setParent() and
 * detachFromParent(). Changes of placement end in markMoved(), which is what version() reports to
 * caches.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"

namespace engine {
namespace {

// One counter shared by all transforms, so stamps from different objects can be compared: the
// larger one is the later move.
uint64_t& moveStamp() {
  static uint64_t stamp = 0;
  return stamp;
}

// Scales the rotation's columns, which equals translation * rotation * scale: a point is scaled
// first, then turned, then moved.
Mat4 trs(const Vec3& p, const Quat& q, const Vec3& s) {
  Mat4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.f);
  return m;
}

}  // namespace

Transform* Transform::child(int index) const {
  assert(index >= 0 && index < childCount());
  return children_[static_cast<size_t>(index)];
}

// Tries same-named siblings in turn: with two children "a" of which only the second has a "b",
// "a/b" still finds it.
Transform* Transform::find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// A transform counts as a child of itself; setParent() relies on this to reject itself as parent.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // The index counts positions after removal: in [a, b, c], moving a to 1 gives [b, a, c].
  // Out-of-range values are clamped to the ends.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  assert(!parent || !parent->isChildOf(*this));
  // World values must be read before the link changes, since they are derived from the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    // Undoes the new parent's scale per axis: world scale 6 under a parent scale of 2 gives local
    // 3. An axis the parent flattens to 0 cannot be divided out and gets 0.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    localScale_ = Vec3(ps.x != 0.f ? worldScale.x / ps.x : 0.f,
                       ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                       ps.z != 0.f ? worldScale.z / ps.z : 0.f);
  }
  // Needed even when the local values stay, because the world placement changes. The fresh stamp
  // also keeps version() from falling when the old parent had moved more recently.
  markMoved();
  owner_->internalParentChanged();
}

Vec3 Transform::localEulerAngles() const { return QuatMath::ToEuler(localRotation_); }

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markMoved();
}
void Transform::setLocalRotation(const Quat& q) {
  // Normalizing here keeps rounding errors from building up over repeated small turns.
  localRotation_ = glm::normalize(q);
  markMoved();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markMoved();
}
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(QuatMath::Euler(d)); }

Vec3 Transform::position() const {
  return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.f))
                 : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::eulerAngles() const { return QuatMath::ToEuler(rotation()); }

// Multiplies scales axis by axis and ignores rotations between the levels, so it is only an
// approximation under a rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)) : p;
  markMoved();
}

// Solves world = parent * local for local, hence the inverse on the left.
void Transform::setRotation(const Quat& q) {
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  markMoved();
}

void Transform::setEulerAngles(const Vec3& d) { setRotation(QuatMath::Euler(d)); }

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * kVecForward; }
Vec3 Transform::right() const { return rotation() * kVecRight; }
Vec3 Transform::up() const { return rotation() * kVecUp; }
void Transform::setForward(const Vec3& f) { setRotation(QuatMath::LookRotation(f, kVecUp)); }

void Transform::translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned but not scaled, so its length is the distance moved in world units.
  setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat r = QuatMath::Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace) setRotation(r * rotation());
  else setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 d = worldPoint - position();
  // Within about 1e-6 units of the point there is no usable direction, so the rotation is left
  // alone.
  if (glm::dot(d, d) > 1e-12f) setRotation(QuatMath::LookRotation(d, up));
}

Vec3 Transform::transformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(const Vec3& v) const {
  // w = 0 leaves the translation out.
  return Vec3(localToWorldMatrix() * Vec4(v, 0.f));
}
Vec3 Transform::inverseTransformVector(const Vec3& v) const {
  return Vec3(worldToLocalMatrix() * Vec4(v, 0.f));
}

Mat4 Transform::localToWorldMatrix() const {
  const Mat4 local = trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The latest stamp in the chain wins: own stamp 7 under a parent stamped 9 gives 9.
uint64_t Transform::version() const {
  const uint64_t mine = moveCount_;
  return parent_ ? std::max(mine, parent_->version()) : mine;
}

void Transform::markMoved() { moveCount_ = ++moveStamp(); }

}  // namespace engine
