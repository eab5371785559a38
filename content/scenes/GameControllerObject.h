#pragma once
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class Scene;
}  // namespace engine
namespace game {
class GameController;
}  // namespace game

namespace content {

// The "GameController" object: the controller with its templates (the car's tap
// target, the pop-ups, the turbo flash and the electro aura, whose sounds go to
// `effects`), its animator and the tap button that looks past everything but the
// tap targets. `mixer` is the mixer whose volume the controller sets.
game::GameController& buildGameController(engine::Scene& scene,
                                          const std::shared_ptr<engine::AudioMixer>& mixer,
                                          const engine::AudioMixerGroupPtr& effects);

}  // namespace content
