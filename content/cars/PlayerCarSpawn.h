#pragma once
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The "CarSpawn" with the player's cars as the roster makes them, their engines
// mixed in `engineGroup`, each also carrying what it needs against the traffic.
void buildPlayerCarSpawn(engine::Scene& scene, engine::AudioMixerGroupPtr engineGroup,
                         const engine::AudioMixerGroupPtr& effects);

}  // namespace content
