/*
 * Builds the demo highway's meshes: a coloured road stretch and a plain rail beam. A stretch is
 * laid out directly in the z range it is given, so neighbours meet when one ends where the next
 * starts.
 */
#include "content/scenes/demo/RoadMeshes.h"

#include <cmath>

#include "content/common/ShapeBuilder.h"

namespace content::RoadMeshes {

using engine::Vec3;

engine::MeshPtr stretch(float zStart, float zEnd, float vergeWidth) {
  const engine::Color asphalt(0.09f, 0.09f, 0.1f, 1.f);
  const engine::Color laneWhite(0.85f, 0.85f, 0.8f, 1.f);
  const engine::Color edgeYellow(0.95f, 0.75f, 0.2f, 1.f);
  const engine::Color ground(0.03f, 0.035f, 0.04f, 1.f);
  const float halfWidth = kHalfRoad + kShoulder;
  const float half = (zEnd - zStart) * 0.5f, mid = (zStart + zEnd) * 0.5f;
  ShapeBuilder b;
  // The asphalt in two halves along its length, so the lamp pools light it smoothly.
  b.setColor(asphalt);
  // From z = 0 to 100, half and mid are both 50: the two pieces are centred on 25 and 75 and reach
  // 25 metres each way.
  for (float q : {-0.5f, 0.5f})
    b.face(Vec3(0.f, 0.f, mid + q * half), {0, 1, 0}, {halfWidth, 0, 0}, half * 0.5f,
           {halfWidth * 0.5f, half * 0.25f});
  for (float side : {-1.f, 1.f}) {
    b.setColor(edgeYellow);
    // Paint lies 0.02 m above the asphalt and the verge 0.05 m below it, so that no two surfaces
    // share a plane and flicker.
    b.face(Vec3(side * (kHalfRoad - 0.2f), 0.02f, mid), {0, 1, 0}, {0.1f, 0, 0}, half);
    b.setColor(ground);
    b.face(Vec3(side * (halfWidth + vergeWidth * 0.5f), -0.05f, mid), {0, 1, 0},
           {vergeWidth * 0.5f, 0, 0}, half, {vergeWidth / 8.f, half / 4.f});
  }
  // Dashes sit on the same grid in every stretch, so stretches line up.
  b.setColor(laneWhite);
  // Rounds up to the next multiple of the spacing: a stretch from z = 50 has its first dash at 60.
  const float first = std::ceil(zStart / kDashSpacing) * kDashSpacing;
  for (int line = 1; line < kLanes; ++line) {
    const float x = -kHalfRoad + line * kLaneWidth;
    // Only whole 3-metre dashes are drawn, with a millimetre of tolerance for rounding. A dash cut
    // by a join is missing from both stretches, so joins belong outside the first 3 metres of each
    // 12.
    for (float z = first; z + 3.f <= zEnd + 1e-3f; z += kDashSpacing)
      b.face(Vec3(x, 0.02f, z + 1.5f), {0, 1, 0}, {0.075f, 0, 0}, 1.5f);
  }
  return b.build("road stretch");
}

engine::MeshPtr railBeam(float length) {
  ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(0.12f, 0.32f, length));
  return b.build("rail beam");
}

}  // namespace content::RoadMeshes
