#pragma once
#include "engine/render/Mesh.h"

namespace content::RoadMeshes {

// Sizes of the demo's highway piece, in metres.
inline constexpr float kLaneWidth = 3.6f;
inline constexpr int kLanes = 4;
inline constexpr float kShoulder = 2.4f;
inline constexpr float kHalfRoad = kLaneWidth * kLanes * 0.5f;  // kerb to centre
inline constexpr float kRailOffset = kHalfRoad + kShoulder + 0.3f;

inline constexpr float kDashSpacing = 12.f;  // metres from one lane dash to the next

// One stretch of road from zStart to zEnd: asphalt and shoulders, dashed lane lines,
// solid edge lines and the ground beyond (`vergeWidth` each side), coloured per
// vertex so the stretch is one mesh drawn in one call. Stretches join seamlessly.
engine::MeshPtr stretch(float zStart, float zEnd, float vergeWidth);
// One long guard-rail beam, centred on its object.
engine::MeshPtr railBeam(float length);

}  // namespace content::RoadMeshes
