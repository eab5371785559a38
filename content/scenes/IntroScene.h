#pragma once

namespace engine {
class Scene;
}

namespace content {

// The first scene: the title over the night highway, a black screen that lifts,
// and after three seconds the game scene loads in the background.
void buildIntroScene(engine::Scene& scene);

}  // namespace content
