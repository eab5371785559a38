#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {
class Scene;
}

namespace content {

// The game scene's sound objects by their names: the one-shots the game plays
// ("TurboInit", "GameOver", "CarTireBrake", "CarEngineDriveAway", "CameraShutter",
// "Blip"), the menu's "AmbientSound" and the player's "CarEngine". All sit under
// `effects`, the group the sound slider sets; the engine in `engineGroup`.
void addSceneSounds(engine::Scene& scene, const engine::AudioMixerGroupPtr& effects,
                    const engine::AudioMixerGroupPtr& engineGroup);

}  // namespace content
