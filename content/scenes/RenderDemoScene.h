#pragma once

namespace engine {
class Scene;
}

namespace content {

// "RenderDemo": a short lit piece of the night highway by the sea: lamps and
// their pools, fog, the sky, a sports car with glowing lights, neon gantries,
// the city across the bay, rolling water, exhaust and sparks, a little HUD.
void buildRenderDemoScene(engine::Scene& scene);

}  // namespace content
