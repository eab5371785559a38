#pragma once

#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// What makes a player car feel alive on top of its physics and looks: its own
// engine noise, tyre smoke where the wheels slip, and a driver whose hands turn
// the wheel with the steering.
// `engineGroup` is where its engine noise is mixed.
void addCarLife(engine::Scene& scene, engine::GameObject& car, int carNumber,
                engine::AudioMixerGroupPtr engineGroup);

}  // namespace content
