#pragma once
#include "engine/core/MathTypes.h"

namespace engine::QuatMath {

// Rotation from Euler angles in degrees: about z, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees, each in 0..360, such that Euler(ToEuler(q)) == q.
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose forward (+z) is `forward` and whose up leans toward `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVecUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat NLerp(const Quat& a, const Quat& b, float t);  // t limited to 0..1, shortest path
Quat Slerp(const Quat& a, const Quat& b, float t);  // t limited to 0..1
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace engine::QuatMath
