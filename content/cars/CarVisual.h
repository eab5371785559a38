#pragma once
#include "content/cars/CarDimensions.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

// Names of the wheel objects, by CarWheel index.
inline constexpr const char* kCarWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Builds the look of roster car `carNumber` under `parent` (or at the scene's
// root): the painted body, glass, trim and lamps, the four wheels "WheelFL",
// "WheelFR", "WheelRL", "WheelRR" (each at its wheel centre, spinning about its
// local x), and the headlight projectors under "ProjectorParent". No physics.
// Returns the root, named "CarVisual". Throws std::out_of_range for a number
// outside the roster.
engine::GameObject& buildCarVisual(engine::Scene& scene, int carNumber,
                                   engine::Transform* parent = nullptr);

}  // namespace content
