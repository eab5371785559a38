/*
 * Builds, converts and blends rotation quaternions, taking angles in degrees and handing radians
 * to glm. Euler() is composed from AngleAxis(), and Slerp() and RotateTowards() both end in
 * SlerpUnclamped(). A quaternion and its negative are the same rotation, so the blends flip one
 * input when the dot product is negative, which keeps them on the shorter arc.
 */
#include "engine/core/QuatMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine::QuatMath {
namespace {

float wrap360(float deg) {
  // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 on the next line.
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  // A tiny negative such as -1e-9 plus 360 rounds to exactly 360, which must read as 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}

}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-9f) return identityQuat();
  return glm::angleAxis(degrees * Mathf::kDeg2Rad, axis / len);
}

Quat Euler(const Vec3& d) {
  return AngleAxis(d.y, kVecUp) * AngleAxis(d.x, kVecRight) * AngleAxis(d.z, kVecForward);
}

Vec3 ToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Vec3 f = q * kVecForward;
  const Vec3 u = q * kVecUp;
  const Vec3 r = q * kVecRight;
  const float sx = std::clamp(-f.y, -1.f, 1.f);
  // atan2, not asin: near a straight-up or straight-down pitch asin turns the
  // rounding of f.y into hundredths of a degree, which a 250 m road piece placed
  // by its Euler angles shows as a step of millimetres at its far end.
  const float x = std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z));
  float y, z;
  // The limit is a pitch of about 89.7 degrees. r.y and u.y both carry the cosine of the pitch as
  // a factor, so close to vertical they vanish and no longer determine z.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: z and y turn about the same axis; put it all in y.
    z = 0.f;
    y = std::atan2(-r.z, r.x);
  }
  return Vec3(wrap360(x * Mathf::kRad2Deg), wrap360(y * Mathf::kRad2Deg),
              wrap360(z * Mathf::kRad2Deg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float flen = glm::length(forward);
  if (flen < 1e-9f) return identityQuat();
  const Vec3 z = forward / flen;
  Vec3 x = glm::cross(up, z);
  // `up` is parallel to the view direction and cannot fix the roll, so take the plain turn from
  // +z.
  if (glm::length(x) < 1e-6f) return FromToRotation(kVecForward, z);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = glm::normalize(from);
  const Vec3 b = glm::normalize(to);
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return identityQuat();
  // Opposite directions have no usable cross product, and any perpendicular axis gives a valid
  // half turn. kVecUp steps in when `a` lies along kVecRight.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(kVecRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kVecUp, a);
    return glm::angleAxis(Mathf::kPi, glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(a, b);
  // Normalising (1 + cos, sin * axis) halves the angle without trigonometry. At 90 degrees w and
  // the axis length are both 1, giving 0.7071 each, the cosine and sine of 45.
  return glm::normalize(Quat(1.f + d, axis.x, axis.y, axis.z));
}

Quat NLerp(const Quat& a, const Quat& bIn, float t) {
  t = Mathf::Clamp01(t);
  const Quat b = glm::dot(a, bIn) < 0.f ? -bIn : bIn;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                             a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

Quat SlerpUnclamped(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float c = glm::dot(a, b);
  if (c < 0.f) {
    b = -b;
    c = -c;
  }
  // Below about 1.8 degrees of theta the division by sin(theta) loses precision, and a straight
  // blend is practically the same.
  if (c > 0.9995f) {
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                               a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  }
  const float theta = std::acos(std::clamp(c, -1.f, 1.f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return glm::normalize(Quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb,
                             a.z * wa + b.z * wb));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Rotations less than about 0.16 degrees apart count as equal, so RotateTowards() lands exactly
  // on its target.
  return d > 0.999999f ? 0.f : 2.f * std::acos(d) * Mathf::kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the min prevents overshooting.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace engine::QuatMath
