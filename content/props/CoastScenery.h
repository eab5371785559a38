#pragma once

namespace engine {
class Scene;
}

namespace content {

// What lies beyond the roadside: the sea below the cliff, rolling, and the far
// hills and skyline, both riding with the chase camera.
void buildCoastScenery(engine::Scene& s);

}  // namespace content
