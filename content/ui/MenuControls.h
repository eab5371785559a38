#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The canvas's controls: the two screen halves ("LeftHalf", "RightHalf"), the
// menu's "Selectors" (the car chevrons, the random car and scenery buttons, the
// tap hint) and the run's hidden "DownButtons" hints, in that order.
void buildMenuControls(engine::Scene& scene, engine::Transform* canvas);

}  // namespace content
