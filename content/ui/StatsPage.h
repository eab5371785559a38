#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The info panel's STATS page and the tab that switches to it, over `panel`
// (built by buildInfoPanel, whose how-to-play objects it hides while it shows).
void buildStatsPage(engine::Scene& scene, engine::GameObject& panel);

}  // namespace content
