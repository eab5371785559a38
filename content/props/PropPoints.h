#pragma once
#include <functional>
#include <vector>

#include "content/road/SegmentLayout.h"
#include "game/world/RoadPath.h"

namespace content::props {

// The roadside's spawn points along one road piece, from `from` to `to` metres
// along `path`; `rightRail` gives the right rail's face at a distance along.
// Their names say what stands there (see PropDressing.h).
void addPropPoints(const game::RoadPath& path, float from, float to,
                   const std::function<float(float)>& rightRail, std::vector<RoadMarker>& out);

// Metres left of the centre line where the ground ends at the cliff over the sea.
inline constexpr float kCliffEdge = -21.f;

}  // namespace content::props
