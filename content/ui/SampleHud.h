#pragma once
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The label under the canvas, hidden, that a run the game plays by itself shows.
inline constexpr const char* kDemoLabel = "DemoLabel";

// The game scene's canvas: the menu controls ("Selectors"), the run's on-screen
// hints ("DownButtons"), the countdown, turbo stock, speed and song texts, the
// pop-up anchors, the title logo and the full-screen overlays.
// `effectsGroup` is where its sounds (the results' score blip) are mixed.
engine::GameObject& buildSampleHud(engine::Scene& scene, engine::AudioMixerGroupPtr effectsGroup);

}  // namespace content
