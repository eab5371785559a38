#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Traffic car `kind` (see trafficKinds): a full car on KVR_Drivetrain with its
// driver, body "AICar", sensor, near-miss zone, police brake, lamps and sounds.
engine::Template trafficCar(int kind, engine::AudioMixerGroupPtr trafficGroup);

// The Cars list of each lane's posts (lanes 1..4), weighted by kind.
using LaneCars = std::array<std::vector<engine::Template>, 4>;
LaneCars laneCars(const engine::AudioMixerGroupPtr& trafficGroup);

// The sparks of a crash: a short burst that removes itself.
engine::Template crashSparks();

// What the player's car carries against the traffic: the crash handler and the
// clean-up volume that trails it, removing traffic it has left behind.
void equipAgainstTraffic(engine::Scene& scene, engine::GameObject& car,
                         const engine::AudioMixerGroupPtr& effects);

}  // namespace content
