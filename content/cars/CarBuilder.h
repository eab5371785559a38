#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

#include "engine/core/Template.h"
#include "game/flow/LayersAndTags.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The sample car's measures (metres).
inline constexpr float kCarWheelRadius = 0.35f;
inline constexpr float kCarTrackHalfWidth = 0.8f;
inline constexpr float kCarWheelBaseHalf = 1.35f;
inline constexpr float kCarWheelMountHeight = 0.45f;  // wheel centre at full compression

// What varies between the cars built here; the rest is the sample car's layout.
struct CarOptions {
  std::string name = "SampleCar";
  int layer = game::layers::kPlayerCar;
  std::string bodyName = game::names::kPlayerCarBody;  // the body collider's object
  float mass = 1500.f;                                 // kg
  float wheelRadius = kCarWheelRadius;                 // metres
  float trackHalfWidth = kCarTrackHalfWidth;           // metres, car centre to wheel centre
  float wheelBaseHalf = kCarWheelBaseHalf;             // metres, car centre to axle
  // The body's convex hull (metres, car frame); empty gives the sports car's wedge.
  std::vector<engine::Vec3> hull = {};
};

// A car: body, centre-of-mass marker, four wheels built by CreateWheelCollider
// (front steering; rear drive, brakes and handbrake), anti-roll bars and the
// stabilizer. Its origin is on the road under the car's middle.
engine::GameObject& buildCar(engine::Scene& scene, const CarOptions& options = {});
engine::Template carTemplate(const CarOptions& options = {});

}  // namespace content
