#pragma once

namespace engine {
class Scene;
}

namespace content {

// The game scene "KVR_SampleScene": the controller and score keeper, the road
// builder with its segments, the player's cars, the chase camera on its rig, the
// HUD, the lights and the sounds.
void buildSampleScene(engine::Scene& scene);

}  // namespace content
