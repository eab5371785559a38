/*
 * Checks the roster's car models against the measures and descriptions that go with them. The
 * tests of soundness, silhouette, size and rims read the meshes and dimensions straight from their
 * lookups, while those of wheels, lamps, sharing and parenting call buildCarVisual() and find
 * parts by name below the root it returns. Positions are in metres, with x across the car, y up
 * and the nose toward +z. The helpers partsOf() and silhouette() reduce a car to a plain list that
 * tests can loop over or compare.
 */
#include "content/cars/CarVisual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/scenes/ModelFixture.h"
#include "content/cars/CarMeshes.h"
#include "content/cars/CarRoster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"

namespace {

using content::kRosterCarCount;
using engine::Vec3;

class CarVisualTest : public testing_models::ModelFixture {};

// Leaves out null entries, since chrome, stripes, underbody and cabin are not required of a car,
// so callers may dereference whatever they get. Tyre and rim are listed once, not once per wheel.
std::vector<engine::MeshPtr> partsOf(const content::CarMeshes& m) {
  std::vector<engine::MeshPtr> parts;
  for (const engine::MeshPtr& p : {m.body, m.glass, m.trim, m.chrome, m.stripes, m.headLights,
                                   m.tailLights, m.underbody, m.cabin, m.tyre, m.rim})
    if (p) parts.push_back(p);
  return parts;
}

// Dereferences tyre and rim unchecked, so both must be known to exist before the call. partsOf()
// has already counted one wheel: with 400 triangles per wheel and 3000 elsewhere the sum is 3400 +
// 3 * 400 = 4600.
size_t drawnTriangles(const content::CarMeshes& m) {
  size_t n = 0;
  for (const engine::MeshPtr& p : partsOf(m)) n += p->triangleCount();
  // The tyre and rim meshes are drawn once per wheel.
  return n + 3 * (m.tyre->triangleCount() + m.rim->triangleCount());
}

TEST_F(CarVisualTest, EveryCarsMeshesAreSoundAndWithinBudget) {
  for (int car = 0; car < kRosterCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const content::CarMeshes& m = content::carMeshes(car);
    // An assert rather than an expect, because the lines below would dereference a missing mesh.
    ASSERT_TRUE(m.body && m.glass && m.trim && m.headLights && m.tailLights && m.tyre && m.rim);
    for (const engine::MeshPtr& p : partsOf(m)) testing_models::expectSoundMesh(*p, p->name);
    EXPECT_LE(drawnTriangles(m), 6000u);
  }
}

// Where the body reaches at a few stations along the car, for telling cars apart
// by their side view: the highest painted or glazed point near each station.
std::vector<float> silhouette(int car) {
  const content::CarMeshes& m = content::carMeshes(car);
  const content::CarDimensions& d = content::carDimensions(car);
  std::vector<float> heights;
  // Stations are fractions of the length, so long and short cars are compared at matching places:
  // on a 4 m car 0.2 lies 0.8 m ahead of the tail. Only vertices within 12 cm count, and a station
  // with none near it stays at 0.
  for (float u : {0.04f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.96f}) {
    const float z = d.tailZ() + u * d.length;
    float top = 0.f;
    for (const engine::MeshPtr& p : {m.body, m.glass})
      for (const Vec3& v : p->vertices)
        if (std::fabs(v.z - z) < 0.12f) top = std::max(top, v.y);
    heights.push_back(top);
  }
  // Two cars with the same profile can still be told apart by their size.
  heights.push_back(d.length);
  heights.push_back(d.width);
  return heights;
}

TEST_F(CarVisualTest, NoTwoCarsShareASilhouette) {
  std::vector<std::vector<float>> shapes;
  for (int car = 0; car < kRosterCarCount; ++car) shapes.push_back(silhouette(car));
  for (int a = 0; a < kRosterCarCount; ++a)
    for (int b = a + 1; b < kRosterCarCount; ++b) {
      // One clear difference is enough, so the largest is kept: roofs at 1.20 m and 1.32 m give
      // 0.12 and pass even if all else agrees. Every vector holds seven heights, then length and
      // width, so one index fits both cars.
      float largest = 0.f;
      for (size_t i = 0; i < shapes[a].size(); ++i)
        largest = std::max(largest, std::fabs(shapes[a][i] - shapes[b][i]));
      EXPECT_GT(largest, 0.08f) << "cars " << a << " and " << b << " look alike from the side";
    }
  std::set<std::tuple<float, float, float>> paints;
  for (int car = 0; car < kRosterCarCount; ++car) {
    const engine::Color c = content::carDescription(car).paint;
    // The set drops exact repeats, so two cars with equal red, green and blue leave it smaller
    // than the roster.
    paints.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(paints.size(), static_cast<size_t>(kRosterCarCount)) << "two cars share a paint";
}

TEST_F(CarVisualTest, ModelMatchesTheMeasuresItReports) {
  for (int car = 0; car < kRosterCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const content::CarDimensions& d = content::carDimensions(car);
    EXPECT_NEAR(d.length, d.wheelbase + d.frontOverhang + d.rearOverhang, 1e-4f);
    EXPECT_GT(d.length, 3.7f);
    EXPECT_LT(d.length, 4.9f);
    // Track runs between wheel centres, so adding one wheel width gives the span across the outer
    // tyre faces, such as 1.5 + 0.2 = 1.7 m.
    EXPECT_LT(d.track + d.wheelWidth, d.width + 0.02f) << "wheels stick out of the body";

    const content::CarMeshes& m = content::carMeshes(car);
    // A copy, so growing it by the glass leaves the mesh's own bounds alone.
    engine::Bounds body = m.body->bounds();
    body.encapsulate(m.glass->bounds());
    EXPECT_NEAR(body.min().z, d.tailZ(), 0.06f);
    EXPECT_NEAR(body.max().z, d.noseZ(), 0.06f);
    EXPECT_NEAR(body.max().y, d.height, 0.12f);
    EXPECT_NEAR(body.size().x, d.width, 0.15f);

    // The tyre, about its own centre, is as big as reported and spins about x.
    const engine::Bounds tyre = m.tyre->bounds();
    // Extents are half sizes and compare with the radius; size() is the full width.
    EXPECT_NEAR(tyre.extents.y, d.wheelRadius, 2e-3f);
    EXPECT_NEAR(tyre.extents.z, d.wheelRadius, 2e-3f);
    EXPECT_NEAR(tyre.size().x, d.wheelWidth, 2e-3f);
  }
}

TEST_F(CarVisualTest, WheelsSitWhereTheDimensionsSay) {
  for (int car = 0; car < kRosterCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    engine::GameObject& root = content::buildCarVisual(scene(), car);
    const content::CarDimensions& d = content::carDimensions(car);
    for (int w = 0; w < 4; ++w) {
      const engine::Transform* wheel = root.transform().find(content::kCarWheelNames[w]);
      ASSERT_NE(wheel, nullptr) << content::kCarWheelNames[w];
      const Vec3 p = wheel->localPosition();
      EXPECT_NEAR(std::fabs(p.x), 0.5f * d.track, 1e-5f);
      EXPECT_NEAR(std::fabs(p.z), 0.5f * d.wheelbase, 1e-5f);
      EXPECT_NEAR(p.y, d.wheelRadius, 1e-5f) << "the tyre must touch the ground";
      // The distances above would still pass with two wheels swapped. These signs tie each index
      // to one corner: left is negative x, front is positive z.
      EXPECT_EQ(p.x < 0.f, w == content::kWheelFL || w == content::kWheelRL);
      EXPECT_EQ(p.z > 0.f, w == content::kWheelFL || w == content::kWheelFR);
      // The rim faces outward on both sides: the tyre mesh's +x face turned out.
      const engine::Transform* model = wheel->child(0);
      const Vec3 outward = model->transformDirection({1.f, 0.f, 0.f});
      // A positive product means equal signs: at x = -0.75 the direction must point to negative x
      // too.
      EXPECT_GT(outward.x * p.x, 0.f);
      ASSERT_NE(model->find("Rim"), nullptr);
      ASSERT_NE(model->find("Tyre"), nullptr);
    }
  }
}

TEST_F(CarVisualTest, RimsShowTheirSpin) {
  // A plain disc looks the same at every turn; a wheel must not. Around the axle,
  // halfway out, the spokes (or a dish's dark holes) must cover some directions
  // and leave others open.
  for (int car = 0; car < kRosterCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const content::CarMeshes& m = content::carMeshes(car);
    const content::CarDimensions& d = content::carDimensions(car);
    const bool dish = content::carDescription(car).rimSpokes <= 0;
    // A dish has no spokes, so its holes are looked for among the tyre mesh's triangles.
    const engine::Mesh& features = dish ? *m.tyre : *m.rim;
    // For a wheel of radius 0.33 and width 0.2, r is about 0.142 and face is 0.05. The filter
    // below then keeps triangles centred 0.106 to 0.177 from the axle and at least 0.05 toward the
    // outer side.
    const float r = 0.43f * d.wheelRadius, face = 0.5f * d.wheelWidth - 0.05f;
    constexpr int kBins = 72;
    std::vector<bool> bins(kBins, false);
    for (size_t t = 0; t + 2 < features.triangles.size(); t += 3) {
      const Vec3 c =
          (features.vertices[features.triangles[t]] + features.vertices[features.triangles[t + 1]] +
           features.vertices[features.triangles[t + 2]]) /
          3.f;
      if (c.x < face || std::fabs(std::hypot(c.y, c.z) - r) > 0.25f * r) continue;
      // Shifts the angle from -pi..pi to 0..2 pi, so the bin index can't be negative. Each bin
      // spans 5 degrees; a full turn would give 72, which the modulo folds back to 0.
      const float turn = std::atan2(c.z, c.y) + 3.14159265f;
      bins[static_cast<size_t>(turn / 6.2831853f * kBins) % kBins] = true;
    }
    const int covered = static_cast<int>(std::count(bins.begin(), bins.end(), true));
    // At least three bins must be covered and at least three left open.
    EXPECT_GT(covered, 2);
    EXPECT_LT(covered, kBins - 2) << "the wheel's face is the same all round";
  }
}

TEST_F(CarVisualTest, LampsGlowAndHeadlightsLightTheRoadAhead) {
  engine::GameObject& root = content::buildCarVisual(scene(), 3);
  auto* head =
      root.transform().find("HeadLights")->gameObject().getComponent<engine::MeshRenderer>();
  auto* tail =
      root.transform().find("TailLights")->gameObject().getComponent<engine::MeshRenderer>();
  const engine::Color h = head->sharedMaterial->getColor("_EmissionColor");
  const engine::Color t = tail->sharedMaterial->getColor("_EmissionColor");
  // Testing the weakest channel puts all three above 1, which a coloured lamp with one bright
  // channel would fail.
  EXPECT_GT(std::min({h.r, h.g, h.b}), 1.f) << "head lamps bloom white";
  EXPECT_GT(t.r, 1.f);
  EXPECT_LT(t.g, 0.3f * t.r) << "tail lamps glow red";

  const engine::Transform* beams = root.transform().find("ProjectorParent");
  ASSERT_NE(beams, nullptr);
  const auto projectors = beams->gameObject().getComponentsInChildren<engine::Projector>();
  ASSERT_EQ(projectors.size(), 2u);
  for (const engine::Projector* p : projectors) {
    const Vec3 f = p->transform().forward();
    EXPECT_GT(f.z, 0.95f) << "beams point ahead";
    EXPECT_LT(f.y, -0.05f) << "and dip onto the road";
    EXPECT_GT(p->strength(), 0.f);
    // Where the beam's axis meets the road: a few metres ahead of the nose.
    const Vec3 o = p->transform().position();
    // Follows the axis down to y = 0, taken as the road, and gives the distance covered along z.
    // From 0.6 m up with f.y = -0.1 and f.z = 0.99 that is 6 * 0.99 = 5.94 m. A level beam would
    // divide by zero, hence the dip checked above.
    const float reach = -o.y / f.y * f.z;
    EXPECT_GT(reach, 2.f);
    EXPECT_LT(reach, 12.f);
  }
}

TEST_F(CarVisualTest, CopiesShareMeshesAndMaterials) {
  engine::GameObject& a = content::buildCarVisual(scene(), 5);
  engine::GameObject& b = content::buildCarVisual(scene(), 5);
  engine::GameObject& other = content::buildCarVisual(scene(), 6);
  auto renderer = [](engine::GameObject& car, const char* part) {
    return car.transform().find(part)->gameObject().getComponent<engine::MeshRenderer>();
  };
  // Compares the pointers, not the contents: both copies must hold the very same mesh and
  // material, so a change made through one shows on the other.
  EXPECT_EQ(renderer(a, "Body")->filter()->sharedMesh, renderer(b, "Body")->filter()->sharedMesh);
  EXPECT_EQ(renderer(a, "Body")->sharedMaterial, renderer(b, "Body")->sharedMaterial);
  EXPECT_NE(renderer(a, "Body")->sharedMaterial, renderer(other, "Body")->sharedMaterial)
      << "each car has its own paint";
  for (const char* shared : {"Glass", "Trim", "HeadLights", "TailLights"})
    EXPECT_EQ(renderer(a, shared)->sharedMaterial, renderer(other, shared)->sharedMaterial)
        << shared;
}

TEST_F(CarVisualTest, BuildsUnderItsParentAndRefusesUnknownCars) {
  engine::GameObject& holder = scene().createObject("Holder");
  engine::GameObject& car = content::buildCarVisual(scene(), 0, &holder.transform());
  EXPECT_EQ(car.transform().parent(), &holder.transform());
  // The nearest index on either side of the valid range.
  for (int bad : {-1, kRosterCarCount}) {
    EXPECT_THROW(content::buildCarVisual(scene(), bad), std::out_of_range);
    EXPECT_THROW(content::carDimensions(bad), std::out_of_range);
  }
}

}  // namespace
