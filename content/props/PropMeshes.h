#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

namespace content::PropMeshes {

// The roadside's shapes, in a prop's own frame: +x along the road, +y to the
// road's right, +z up (a segment's frame). Meshes are built once and shared.
// Colours are per vertex; each mesh belongs to one of the prop materials.

// Which side of the road a prop stands on; its front turns to the road.
enum class Side { Left, Right };

engine::MeshPtr palm(int kind);  // 0 short (7 m), 1 middle (10 m), 2 tall (14 m)
engine::MeshPtr rock(int kind);  // 0..2
engine::MeshPtr bush(int kind);  // 0..1

engine::MeshPtr lampPostBody(Side side);  // a 9 m post with its arm over the verge
engine::MeshPtr lampPostGlow(Side side);  // its globe, for EnvMat

engine::MeshPtr billboardBody(Side side);            // legs and the board's back
engine::MeshPtr billboardFace(Side side, int row);   // the slogan, for the sign material
engine::MeshPtr billboardNeon(Side side, int look);  // the neon frame, 0 magenta, 1 cyan

engine::MeshPtr roadSignBody(Side side);
engine::MeshPtr roadSignFace(Side side, int row);

// Petrol station pieces (a right-side prop); the group combines them.
engine::MeshPtr stationForecourt();
engine::MeshPtr stationColumn();
engine::MeshPtr stationRoof();
engine::MeshPtr stationCanopyLights();  // for GasStatMat
engine::MeshPtr stationPump();
engine::MeshPtr stationKioskWalls();  // for EnvMat: its windows glow
engine::MeshPtr stationKioskRoof();
engine::MeshPtr stationPylon();
engine::MeshPtr stationPylonFace(int row);
engine::MeshPtr stationNeon();

// Town buildings: walls with windows (EnvMat) and their roofs; size picks one
// of a few footprints and heights.
engine::MeshPtr buildingWalls(int size);
engine::MeshPtr buildingRoof(int size);
inline constexpr int kBuildingSizes = 6;
float buildingHalfDepth(int size);  // metres from a building's centre to its front
engine::MeshPtr shopNeon(int look);

engine::MeshPtr fence(int kind);  // 0..2, runs of 7, 9 and 11 posts

engine::MeshPtr lighthouseTower();
engine::MeshPtr lighthouseLamp();  // for EnvMat
engine::MeshPtr lighthouseBeam();  // two cones about the tower's axis, for the beam material
engine::MeshPtr lighthouseHalo();  // a quad facing -z... turned to the camera by BillBoard

// The sea: a flat sheet in local x-y, `cells` squares a side.
engine::MeshPtr seaSheet(float size, int cells);
// Far silhouettes around a point: hills and a skyline, in the frame BGAttach gives
// them (local z up), centred `centre` away from the mesh's origin.
engine::MeshPtr silhouettes(const engine::Vec3& centre);

}  // namespace content::PropMeshes
