/*
 * Builds the road's pieces as meshes, with x across the road, centred on 0, and z along it.
 * Heights keep the layers apart: markings lie 0.02 above the surface and the verge 0.05 below it,
 * so they don't flicker against each other.
 */
#include "content/meshes/RoadMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshBuilder.h"

namespace content::RoadMeshes {

using engine::Vec3;

engine::MeshPtr surface(float zStart, float zEnd) {
  const float halfWidth = kHalfRoad + kShoulder;
  const float length = zEnd - zStart;
  MeshBuilder b("road surface");
  // Cut along its length so the lamps' pools light it smoothly vertex to vertex.
  const int pieces = static_cast<int>(length / 20.f);
  for (int i = 0; i < pieces; ++i) {
    // Both ends come from the index, so neighbouring pieces meet without a gap.
    const float z0 = zStart + length * i / pieces, z1 = zStart + length * (i + 1) / pieces;
    b.face(Vec3(0.f, 0.f, (z0 + z1) * 0.5f), {0, 1, 0}, {halfWidth, 0, 0}, (z1 - z0) * 0.5f,
           {halfWidth * 2.f / 4.f, (z1 - z0) / 4.f});
  }
  return b.build();
}

engine::MeshPtr laneDashes(float zStart, float zEnd) {
  // One dash, copied along every lane line and combined: drawn as one mesh.
  MeshBuilder dash("dash");
  dash.face(Vec3(0.f), {0, 1, 0}, {0.075f, 0, 0}, 1.5f);
  const engine::MeshPtr one = dash.build();
  std::vector<engine::CombineInstance> parts;
  // Starts at 1 and stops before kLanes, so only the lines between lanes are dashed.
  for (int line = 1; line < kLanes; ++line) {
    const float x = -kHalfRoad + line * kLaneWidth;
    // Dashes are 3 m long and centred on z, leaving gaps of 9 m.
    for (float z = zStart; z < zEnd; z += 12.f)
      parts.push_back({one, glm::translate(engine::Mat4(1.f), Vec3(x, 0.02f, z))});
  }
  auto mesh = engine::Mesh::create("lane dashes");
  mesh->combineMeshes(parts);
  return mesh;
}

engine::MeshPtr edgeLines(float zStart, float zEnd) {
  MeshBuilder b("edge lines");
  const float half = (zEnd - zStart) * 0.5f, mid = (zStart + zEnd) * 0.5f;
  for (float side : {-1.f, 1.f})
    b.face(Vec3(side * (kHalfRoad - 0.2f), 0.02f, mid), {0, 1, 0}, {0.1f, 0, 0}, half);
  return b.build();
}

engine::MeshPtr verge(float zStart, float zEnd, float width) {
  MeshBuilder b("verge");
  const float half = (zEnd - zStart) * 0.5f, mid = (zStart + zEnd) * 0.5f;
  const float inner = kHalfRoad + kShoulder;
  // half / 4 equals the full length / 8, so the texture repeats every 8 m both ways.
  for (float side : {-1.f, 1.f})
    b.face(Vec3(side * (inner + width * 0.5f), -0.05f, mid), {0, 1, 0}, {width * 0.5f, 0, 0}, half,
           {width / 8.f, half / 4.f});
  return b.build();
}

engine::MeshPtr railBeam(float length) {
  MeshBuilder b("rail beam");
  b.box(Vec3(0.f), Vec3(0.12f, 0.32f, length));
  return b.build();
}

}  // namespace content::RoadMeshes
