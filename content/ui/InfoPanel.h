#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The info button (top right) and "InfoPanel": how to play, in the game's words
// and pictures, on one screen at 16:9 and at 4:3.
void buildInfoPanel(engine::Scene& s, engine::Transform* canvas);

}  // namespace content
