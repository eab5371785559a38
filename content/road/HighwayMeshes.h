#pragma once
#include <functional>

#include "game/world/RoadPath.h"
#include "engine/render/Mesh.h"

namespace content {

// Road pieces are drawn along the game's centre lines.
using game::RoadPath;

// The stretch of highway a piece shows, from `from` to `to` metres along its path.
struct HighwayStretch {
  float from = 0.f;  // metres
  float to = 0.f;    // metres
  // Metres right of the centre line where the paved surface ends; the start
  // piece widens it into its apron. Empty: the plain shoulder.
  std::function<float(float along)> rightEdge;
};

// The meshes of a stretch, in the piece's frame (+x along, +y right, +z up).
struct HighwayMeshes {
  engine::MeshPtr surface;    // the drivable asphalt only: lanes, shoulders, apron
  engine::MeshPtr laneLines;  // white: dashed lane lines, right edge line
  engine::MeshPtr edgeLine;   // yellow: the solid left edge line
  engine::MeshPtr verge;      // the dark ground beside the road
  engine::MeshPtr rails;      // the guard rails' beams
  engine::MeshPtr railPosts;
  engine::MeshPtr reflectors;
};

HighwayMeshes buildHighwayMeshes(const RoadPath& path, const HighwayStretch& stretch,
                                 const std::string& name);

// The start piece's own dressing, in its frame: a gantry over the apron with neon
// tubes under its beam, and a chequered line across the apron ahead of the car.
struct StartDressing {
  engine::MeshPtr gantry;
  engine::MeshPtr neonCyan;
  engine::MeshPtr neonMagenta;
  engine::MeshPtr startLine;
};
StartDressing buildStartDressing(const RoadPath& path, float gantryAlong, float lineAlong,
                                 float apronFrom, float apronTo);

// One street lamp about its foot: the pole up +z, the arm reaching toward +y.
engine::MeshPtr lampPoleMesh();
engine::MeshPtr lampLensMesh();            // the glowing underside of the head
inline constexpr float kLampReach = 2.6f;  // metres from the pole to the head's centre

}  // namespace content
