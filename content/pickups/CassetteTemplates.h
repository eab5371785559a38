#pragma once
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
#include "game/world/ObjectPooling.h"

namespace content {

// What a cassette of a kind looks like at scale 1: its shell, its glowing parts
// and the light it throws on the road below it, without its game parts.
engine::GameObject& buildCassetteLooks(engine::Scene& scene, int kind, const char* name);
// A cassette of a kind (0 normal, 1 gold, 2 neon, 3 electro): its shell and
// glowing parts, a light on the road below it, its trigger, the pickup with the
// six pickup sounds and, for the special kinds, its extra sound.
engine::Template cassetteTemplate(int kind, engine::AudioMixerGroupPtr effects);
// The burst a pickup of that kind leaves: particles in the kind's colour and its sound.
engine::Template burstTemplate(int kind, engine::AudioMixerGroupPtr effects);
// The burst of a car the electric shield blows up (its sound waits to be played).
engine::Template electroDestroyTemplate(engine::AudioMixerGroupPtr effects);
// Every pool of the game scene, sized so that at 455 km/h nothing still in
// sight is taken over.
std::vector<game::ObjectPooling::Pool> gamePools(engine::AudioMixerGroupPtr effects);

}  // namespace content
