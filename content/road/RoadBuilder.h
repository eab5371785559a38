#pragma once
#include "engine/audio/AudioMixerGroup.h"

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The "RoadBuilder" with every highway segment, each with its lane traffic mixed in
// `trafficGroup` and its roadblocks' sirens and radio in `policeGroup`, and the
// start piece.
void buildRoadBuilder(engine::Scene& scene, const engine::AudioMixerGroupPtr& trafficGroup,
                      const engine::AudioMixerGroupPtr& policeGroup = nullptr);

}  // namespace content
