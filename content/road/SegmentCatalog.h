#pragma once
#include "content/road/HighwayMeshes.h"
#include "content/road/SegmentLayout.h"
#include "game/world/RoadPath.h"

namespace content {

// The eleven road pieces the builder picks from, by type:
//   0, 1, 2  straights of 192, 240 and 288 m
//   3, 4     gentle curves, 8 degrees left and right over 336 m
//   5, 6     wide curves, 12 degrees left and right over 480 m
//   7, 8     S-bends of 6 degrees each way over 480 m, right-left and left-right
// Their radii (over 2 km) keep every bend drivable at 295 km/h.
//   9, 10    a crest and a dip of 3 m over 240 m
// Every length is a whole number of lamp spacings and lane-dash periods, so
// lamps and dashes run on in step across joins.
inline constexpr int kRoadSegmentTypes = 11;
// Sceneries with a start piece of their own ("Test Track" is 0).
inline constexpr int kStartSceneries = 1;

// Both throw std::out_of_range for a type or scenery they do not know.
const RoadPath& roadSegmentPath(int type);
const SegmentLayout& roadSegmentLayout(int type);
const RoadPath& startPiecePath(int scenery);
const SegmentLayout& startPieceLayout(int scenery);

// Metres right of the centre line of the right guard rail's face, `along` metres
// along a piece (the left rail's face is at highway::kRailLeft everywhere).
float roadSegmentRightRail(int type, float along);
float startPieceRightRail(int scenery, float along);

// The shared meshes of a piece (built once).
const HighwayMeshes& roadSegmentMeshes(int type);
const HighwayMeshes& startPieceMeshes(int scenery);
const StartDressing& startPieceDressing(int scenery);

// Metres along a start piece's path that its geometry reaches back behind its
// root, so the car never stands at the world's edge in the menu.
inline constexpr float kStartPieceLeadIn = 72.f;
// Metres of a start piece's path. The intro hands the car over at about 136 m; the
// clear run beyond it gives a player a few seconds to read the traffic standing in
// the first segments before reaching it.
inline constexpr float kStartPieceLength = 264.f;

}  // namespace content
