#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The chase camera: the "CameraRig" that trails the car with the camera's anchors
// on it, then the "CarCamera" itself (the main camera and the listener) with its
// speed streaks.
void buildChaseCamera(engine::Scene& scene);

}  // namespace content
