#pragma once
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The "RoadBuilder" with every highway segment, each with its lane traffic mixed in
// `trafficGroup`, and the start piece.
void buildRoadBuilder(engine::Scene& scene, const engine::AudioMixerGroupPtr& trafficGroup);

}  // namespace content
