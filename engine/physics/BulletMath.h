#pragma once
// Conversions between the engine's maths types and Bullet's; physics sources only.
#include <LinearMath/btTransform.h>

#include "engine/core/MathTypes.h"

namespace engine {

inline btVector3 toBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat fromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Quat& q, const Vec3& p) {
  return btTransform(toBt(q), toBt(p));
}

}  // namespace engine
