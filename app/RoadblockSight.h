#pragma once
#include <array>

#include "engine/core/MathTypes.h"
#include "game/world/HighwayLayout.h"

namespace app {

// What a driver sees of the nearest police roadblock ahead: where it stands and
// which lanes its police, barriers, cones and spikes close.
struct RoadblockAhead {
  bool seen = false;
  float distance = 0.f;                                  // metres ahead along the road
  std::array<bool, game::highway::kLanes + 1> closed{};  // by lane 1..4
};

// The nearest roadblock within `reach` metres ahead of a car at `carPosition` on a
// road running along `roadForward`. A lane counts as closed when a car in it would
// touch anything of the roadblock.
RoadblockAhead roadblockAhead(const engine::Vec3& carPosition, const engine::Vec3& roadForward,
                              float reach);

}  // namespace app
