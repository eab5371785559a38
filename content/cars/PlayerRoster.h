#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace content {

inline constexpr int kRosterSize = 18;
inline constexpr int kTapTargetLayer = 8;  // the only layer the tap on the car sees

// The player's cars by car number: a complete drivable car each, body collider
// "playerCar" on layer 11, with its touch input.
std::vector<engine::Template> playerRoster();
// The collider around the car that a tap hits; child 0 is the shield's
// destroyer volume, inactive.
engine::Template carClickTarget();

}  // namespace content
