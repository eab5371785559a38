#pragma once
#include "engine/render/Mesh.h"

namespace content::RoadMeshes {

// Sizes of the demo's highway piece, in metres.
inline constexpr float kLaneWidth = 3.6f;
inline constexpr int kLanes = 4;
inline constexpr float kShoulder = 2.4f;
inline constexpr float kHalfRoad = kLaneWidth * kLanes * 0.5f;  // kerb to centre
inline constexpr float kRailOffset = kHalfRoad + kShoulder + 0.3f;

// The asphalt from zStart to zEnd with its shoulders, uv in metres.
engine::MeshPtr surface(float zStart, float zEnd);
// Dashed lane lines between the lanes, combined into one mesh.
engine::MeshPtr laneDashes(float zStart, float zEnd);
// The two solid edge lines.
engine::MeshPtr edgeLines(float zStart, float zEnd);
// The ground beyond the shoulders.
engine::MeshPtr verge(float zStart, float zEnd, float width);
// One long guard-rail beam, centred on its object.
engine::MeshPtr railBeam(float length);

}  // namespace content::RoadMeshes
