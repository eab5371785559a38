#pragma once

namespace game::highway {

// The cross-section of the highway, in metres right of the centre line of the
// four lanes (negative to the left). Traffic runs one way, along the road.
inline constexpr int kLanes = 4;
inline constexpr float kLaneWidth = 3.6f;      // metres
inline constexpr float kLeftEdge = -7.2f;      // metres, edge of lane 1
inline constexpr float kRightEdge = 7.2f;      // metres, edge of lane 4
inline constexpr float kLeftShoulder = 1.2f;   // metres of shoulder left of lane 1
inline constexpr float kRightShoulder = 2.8f;  // metres of shoulder right of lane 4
inline constexpr float kSurfaceLeft = kLeftEdge - kLeftShoulder;     // metres
inline constexpr float kSurfaceRight = kRightEdge + kRightShoulder;  // metres
inline constexpr float kRailLeft = kSurfaceLeft - 0.5f;    // metres, face of the left rail
inline constexpr float kRailRight = kSurfaceRight + 0.5f;  // metres, face of the right rail
inline constexpr float kRailBottom = 0.5f;                 // metres above the road
inline constexpr float kRailTop = 0.82f;                   // metres above the road
inline constexpr float kRailWallTop = 1.7f;    // metres, the rails' top: over every roof
inline constexpr float kLineWidth = 0.15f;     // metres, lane lines
inline constexpr float kEdgeLineWidth = 0.2f;  // metres, edge lines
inline constexpr float kDashLength = 3.f;      // metres
inline constexpr float kDashPeriod = 12.f;     // metres, dash plus gap
inline constexpr float kLampSpacing = 48.f;    // metres between lamps
inline constexpr float kLampHeight = 11.f;     // metres, lamp head above the road
inline constexpr float kMarkingLift = 0.012f;  // metres the paint sits above the asphalt

// Centre of lane 1..4 (lane 1 is the leftmost).
constexpr float laneCentre(int lane) {
  return kLeftEdge + kLaneWidth * (static_cast<float>(lane) - 0.5f);
}

}  // namespace game::highway
