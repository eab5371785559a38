/*
 * Lets the waves run over a flat grid of sixteen vertices and compares each height with the noise
 * formula worked out here. The component must write into a mesh of its own, since the source sheet
 * is shared, and must change nothing but z.
 */
#include "game/environment/OceanWaves.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Noise.h"
#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class OceanWavesTest : public testing_environment::EnvironmentFixture {};

TEST_F(OceanWavesTest, EveryVertexTakesItsNoiseHeightAndOtherSheetsStayFlat) {
  MeshPtr sheet = Mesh::create("sea");
  // x runs from -4 to 5 and y from 0 to 7.5, so vertices on both sides of x = 0 are covered.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) sheet->vertices.push_back(Vec3(3.f * i - 4.f, 2.5f * j, 0.f));
  game::OceanWaves* waves = nullptr;
  {
    BuildScope build(scene());
    GameObject& sea = scene().createObject("Sea");
    sea.addComponent<MeshFilter>()->sharedMesh = sheet;
    waves = sea.addComponent<game::OceanWaves>();
    waves->perlinScale = 0.3f;
    waves->waveSpeed = 0.7f;
    waves->waveHeight = 4.f;
  }
  frames(30);
  // Read after the frames, so it is the time that the last update used.
  const float t = Time::timeSinceLevelLoad() * 0.7f;
  ASSERT_NE(waves->mesh, nullptr);
  ASSERT_EQ(waves->mesh->vertices.size(), sheet->vertices.size());
  float lowest = 1e9f, highest = -1e9f;
  for (size_t k = 0; k < sheet->vertices.size(); ++k) {
    const Vec3 flat = sheet->vertices[k];
    const Vec3 p = waves->mesh->vertices[k];
    EXPECT_EQ(flat.z, 0.f) << "the shared sheet is not touched";
    EXPECT_EQ(p.x, flat.x);
    EXPECT_EQ(p.y, flat.y);
    // Vertex 5 lies at -1, 2.5 and so samples the noise at t - 0.3, t + 0.75.
    const float expected = (Noise::perlin(t + flat.x * 0.3f, t + flat.y * 0.3f) - 0.5f) * 4.f;
    EXPECT_NEAR(p.z, expected, 1e-5f) << "vertex " << k;
    lowest = std::min(lowest, p.z);
    highest = std::max(highest, p.z);
  }
  EXPECT_GT(highest - lowest, 0.1f) << "the sheet is not flat";
  const float before = waves->mesh->vertices[5].z;
  frames(20);
  EXPECT_NE(waves->mesh->vertices[5].z, before) << "the waves move on";
}

}  // namespace
