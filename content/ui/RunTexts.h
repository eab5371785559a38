#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The run's texts on the canvas: the countdown ("TextTimeLeft"), the turbo stock,
// the speed ("TestText"), the song title ("MusicText") and the anchors the pop-ups
// appear at ("BigText", "SmallTextA", "CentralTextAorig").
void buildRunTexts(engine::Scene& scene, engine::Transform* canvas);

}  // namespace content
