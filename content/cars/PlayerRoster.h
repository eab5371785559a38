#pragma once
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace content {

inline constexpr int kRosterSize = 18;

// The player's cars by car number: a complete drivable car each, body collider
// "playerCar" on the player car's layer, with its touch input.
// Their engine noise is mixed in `engineGroup`.
std::vector<engine::Template> playerRoster(engine::AudioMixerGroupPtr engineGroup);
// The collider around the car that a tap hits, on the only layer the tap sees;
// child 0 is the shield's destroyer volume, inactive.
engine::Template carClickTarget();

}  // namespace content
