/*
 * Provides interpolation, angle, rounding, smoothing and timing helpers for game code. Angle
 * functions work in degrees and build on Repeat and DeltaAngle to take the short way round. The
 * smoothing functions carry their motion in a velocity the caller keeps between calls, one for
 * each smoothed value. Overloads without a time step read Time::deltaTime(), so their result
 * depends on the current frame.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::Mathf {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float v) {
  // Avoids dividing by zero. A reversed range works: from 10 to 0, the value 2.5 gives -7.5 / -10
  // = 0.75.
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float SmoothStep(float a, float b, float t) {
  t = Clamp01(t);
  return a + (b - a) * (3.f * t * t - 2.f * t * t * t);
}

// Floor rather than fmod keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// A triangle wave over twice the length: PingPong(5, 3) wraps 5 within 6, then gives 3 - |5 - 3| =
// 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The signed short way round, above -180 and up to 180. From 350 to 10, -340 wraps to 20; from 10
// to 350, 340 becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// The tolerance grows with the larger value, about 0.001 at 1000. Its tiny lower bound lets two
// zeros pass the strict comparison.
bool Approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.f);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode: halves to even
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

bool IsBetween(float testValue, float bound1, float bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

int EqualSharePick(int roll, int howMany, int previous) {
  if (howMany <= 0) return previous;
  const int part = 1000 / howMany;
  int pick = previous;
  for (int i = 0; i < howMany; ++i)
    if (i * part <= roll && roll <= (i + 1) * part) pick = i;
  return pick;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp. With smoothTime 1 and a step of 0.5, x is 1 and e
  // about 0.368; going from 0 to 10 at rest then yields about 2.63.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // When the distance was capped, this damps towards a nearer point, which limits the speed. The
  // true target is kept for the overshoot test.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((originalTarget - current > 0.f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.f;  // stop at the target instead of overshooting it
  }
  return result;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime) {
  return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Moves the target to within half a turn of current, so 350 to 10 is smoothed as 350 to 370. The
  // result can therefore leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime) {
  return SmoothDampAngle(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - targetIn;
  const float maxChange = maxSpeed * smoothTime;
  const float len2 = glm::dot(change, change);
  // Shortens the vector without turning it, where clamping each axis would bend the path. The
  // division is safe from zero because len2 is positive here.
  if (len2 > maxChange * maxChange) change = change / std::sqrt(len2) * maxChange;
  const Vec3 target = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  Vec3 result = target + (change + temp) * e;
  // Positive when the result lies beyond the target as seen from the start: from 0 to 10, a result
  // of 11 gives 10 * 1.
  if (glm::dot(targetIn - current, result - targetIn) > 0.f) {
    result = targetIn;
    velocity = Vec3(0.f);
  }
  return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime) {
  return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

bool ColorEquals(const Color& a, const Color& b) {
  const Vec4 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// Carries the remainder over so the rhythm does not drift: 0.9 plus 0.25 with period 0.5 leaves
// 0.15. Several periods in one step still give a single true.
bool Tick(float& elapsed, float dt, float period) {
  elapsed += dt;
  if (elapsed < period) return false;
  elapsed = std::fmod(elapsed, period);
  return true;
}

}  // namespace engine::Mathf
