/*
 * Builds the meshes of the police car's extra parts and of the roadblock furniture out of boxes
 * and cylinders, one mesh per material. Each set is made on first request and kept for the rest of
 * the program, so callers share meshes and may hold on to the returned references. Barriers and
 * spike strips are kept per length, the others once. The car's parts take their measurements from
 * the saloon's entry in the traffic kinds.
 */
#include "content/police/PoliceMeshes.h"

#include <cmath>
#include <map>

#include "content/common/ShapeBuilder.h"
#include "content/traffic/TrafficKinds.h"

namespace content {

using engine::Vec3;

namespace {

// Must name the same kind as the body the roadblock code puts under these parts, or band and bar
// will not fit it.
constexpr int kPoliceKind = 0;  // the saloon carries the police's livery

// Takes two opposite corners; lo must be the smaller on every axis, or the half size turns
// negative.
void block(ShapeBuilder& b, const Vec3& lo, const Vec3& hi) {
  b.box(0.5f * (lo + hi), 0.5f * (hi - lo));
}

}  // namespace

// The 0.07 m above the roof is the depth of the housing below this point, so the bar rests on the
// roof. It stands 46% of the car's length forward of the tail.
Vec3 lightBarCentre() {
  const TrafficKind& k = trafficKinds().at(kPoliceKind);
  return Vec3(0.f, k.height + 0.07f, k.tailZ() + 0.46f * k.length);
}

const PoliceCarMeshes& policeCarMeshes() {
  static const PoliceCarMeshes meshes = [] {
    const TrafficKind& k = trafficKinds().at(kPoliceKind);
    const float hw = 0.5f * k.width, tail = k.tailZ(), nose = k.noseZ();
    ShapeBuilder band, bar, red, blue;
    // Door height, front wing to rear wing, standing just proud of the panels;
    // a strip across the bonnet and the boot ties it round.
    for (float s : {-1.f, 1.f}) {
      // The outer face clears the panel by 12 mm and the inner one is sunk 20 mm into it, leaving
      // no gap. On the left side outer is the smaller number, hence the min and max below.
      const float outer = s * (hw + 0.012f), inner = s * (hw - 0.02f);
      block(band, {std::min(outer, inner), 0.56f, tail + 0.2f},
            {std::max(outer, inner), 0.8f, nose - 0.2f});
    }
    block(band, {-hw + 0.15f, 0.951f, nose - 0.7f}, {hw - 0.15f, 0.962f, nose - 0.45f});
    block(band, {-hw + 0.15f, 0.951f, tail + 0.35f}, {hw - 0.15f, 0.962f, tail + 0.6f});

    const Vec3 c = lightBarCentre();
    block(bar, c + Vec3(-0.62f, -0.07f, -0.14f), c + Vec3(0.62f, -0.02f, 0.14f));
    block(bar, c + Vec3(-0.04f, -0.02f, -0.12f), c + Vec3(0.04f, 0.07f, 0.12f));
    // Three lamps a side, facing every way.
    for (int i = 0; i < 3; ++i) {
      // Lamps run from 0.06 to 0.23, 0.25 to 0.42 and 0.44 to 0.61 m, inside the housing's 0.62
      // and clear of the 0.04 divider; red mirrors blue on the -x side.
      const float x0 = 0.06f + 0.19f * static_cast<float>(i), x1 = x0 + 0.17f;
      block(red, c + Vec3(-x1, -0.02f, -0.13f), c + Vec3(-x0, 0.08f, 0.13f));
      block(blue, c + Vec3(x0, -0.02f, -0.13f), c + Vec3(x1, 0.08f, 0.13f));
    }
    return PoliceCarMeshes{band.build("PoliceBand"), bar.build("PoliceLightBar"),
                           red.build("PoliceRedLamps"), blue.build("PoliceBlueLamps")};
  }();
  return meshes;
}

const BarrierMeshes& barrierMeshes(float length) {
  // Found by exact float value, so lengths that differ in the last digit get meshes of their own.
  static std::map<float, BarrierMeshes> byLength;
  auto it = byLength.find(length);
  if (it != byLength.end()) return it->second;
  ShapeBuilder red, white, frame, lamps;
  const float half = 0.5f * length;
  // Stripes about 0.45 m wide along the board, red and white in turn.
  const int stripes = std::max(2, static_cast<int>(std::lround(length / 0.45f)));
  // The width is stretched to fill the board exactly: 5.6 m gives 12 stripes of about 0.467 m.
  const float w = length / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    const float x0 = -half + w * static_cast<float>(i);
    block(i % 2 == 0 ? red : white, {x0, 0.62f, -0.04f}, {x0 + w, 0.92f, 0.04f});
  }
  for (float x : {-half + 0.15f, half - 0.15f}) {
    block(frame, {x - 0.04f, 0.f, -0.04f}, {x + 0.04f, 0.95f, 0.04f});
    block(frame, {x - 0.06f, 0.f, -0.3f}, {x + 0.06f, 0.06f, 0.3f});
    block(lamps, {x - 0.07f, 0.95f, -0.06f}, {x + 0.07f, kBarrierHeight, 0.06f});
  }
  // Adding further lengths to a std::map does not move its entries, so references handed out
  // earlier stay valid.
  auto& m = byLength[length];
  m = BarrierMeshes{red.build("BarrierRed"), white.build("BarrierWhite"),
                    frame.build("BarrierFrame"), lamps.build("BarrierLamps")};
  return m;
}

const ConeMeshes& coneMeshes() {
  static const ConeMeshes meshes = [] {
    ShapeBuilder body, band, base;
    block(base, {-0.2f, 0.f, -0.2f}, {0.2f, 0.04f, 0.2f});
    // Stacked rings narrowing to the tip; the second from the top is white.
    constexpr int kRings = 6;
    for (int i = 0; i < kRings; ++i) {
      const float y0 = 0.04f + (kConeHeight - 0.04f) * static_cast<float>(i) / kRings;
      const float h = (kConeHeight - 0.04f) / kRings;
      // The radius falls from 0.15 at i = 0 to 0.04 at i = 5, which is why it divides by kRings -
      // 1. Rings 3 and 4 go to the band mesh.
      const float r = 0.15f - 0.11f * static_cast<float>(i) / (kRings - 1);
      (i == 3 || i == 4 ? band : body).cylinder(Vec3(0.f, y0, 0.f), r, h, 10);
    }
    return ConeMeshes{body.build("ConeBody"), band.build("ConeBand"), base.build("ConeBase")};
  }();
  return meshes;
}

const SpikeStripMeshes& spikeStripMeshes(float length) {
  static std::map<float, SpikeStripMeshes> byLength;
  auto it = byLength.find(length);
  if (it != byLength.end()) return it->second;
  ShapeBuilder strip, spikes, reflectors;
  const float half = 0.5f * length;
  block(strip, {-half, 0.f, -0.18f}, {half, 0.05f, 0.18f});
  // A 5.4 m strip gets 27 rows, from -2.6 to 2.6, of three spikes each; the 0.05 margin keeps
  // rounding in the sum from losing the last row.
  for (float x = -half + 0.1f; x < half - 0.05f; x += 0.2f)
    for (float z : {-0.1f, 0.f, 0.1f})
      block(spikes, {x - 0.02f, 0.05f, z - 0.02f}, {x + 0.02f, 0.13f, z + 0.02f});
  for (float x = -half + 0.3f; x < half; x += 0.9f)
    block(reflectors, {x - 0.08f, 0.05f, -0.19f}, {x + 0.08f, 0.09f, -0.17f});
  auto& m = byLength[length];
  m = SpikeStripMeshes{strip.build("SpikeStrip"), spikes.build("Spikes"),
                       reflectors.build("SpikeReflectors")};
  return m;
}

}  // namespace content
