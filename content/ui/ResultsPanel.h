#pragma once
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The results of a run, the first child of "BlackScreen", inactive until the run
// ends: a heading that types itself, then the run's statistics beside their
// labels, then the final score counting up over the previous high score; skip
// and restart buttons below.
engine::GameObject& buildResultsPanel(engine::Scene& scene, engine::GameObject& blackScreen,
                                      engine::AudioMixerGroupPtr effectsGroup);

}  // namespace content
