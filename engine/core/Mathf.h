#pragma once
#include <limits>

#include "engine/core/MathTypes.h"

namespace engine {

// Scalar and vector helpers with the engine's exact semantics.
namespace Mathf {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

float Lerp(float a, float b, float t);  // t limited to 0..1
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
float InverseLerp(float a, float b, float v);
float SmoothStep(float a, float b, float t);
float PingPong(float t, float length);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest signed difference, -180..180
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);

// Nearest whole number, halves to the even neighbour.
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Sign(float v);  // 1 for v >= 0, else -1

// True when the value lies between the two bounds, both ends included,
// whichever bound is the larger.
bool IsBetween(float testValue, float bound1, float bound2);

// The spawners' equal-share pick: index i for roll in [i*part, (i+1)*part] with
// part = 1000 / howMany (integer division); a later index wins at a boundary;
// a roll in no range keeps `previous`.
int EqualSharePick(int roll, int howMany, int previous);

// Critically damped ease toward a target. `velocity` is the caller's state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime);

// Colours are equal when the squared distance of their (r, g, b, a) is below 1e-10.
bool ColorEquals(const Color& a, const Color& b);

// The game's per-second (or per-half-second) counters: adds `dt` to `elapsed` and,
// once a whole `period` has gone by, keeps only the remainder and answers true.
// One tick per call at most, however long the frame was.
bool Tick(float& elapsed, float dt, float period = 1.f);

}  // namespace Mathf
}  // namespace engine
