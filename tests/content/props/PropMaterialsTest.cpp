/*
 * Checks the generated textures behind the props by reading their texels. The first test looks at
 * the two lamp materials: name, shader, emission colour and an emission map with both bright and
 * dark parts, plus the one spot that the lamp globes sample. The second cuts the sign texture into
 * equal rows and looks for contrast in each.
 */
#include "content/props/PropMaterials.h"

#include <gtest/gtest.h>

#include "content/props/SignTexture.h"
#include "support/EngineFixture.h"

namespace {

class PropMaterialsTest : public testing_support::EngineFixture {};

TEST_F(PropMaterialsTest, TheLampMaterialsAreNamedAndGlowThroughTheirMaps) {
  struct Case {
    engine::MaterialPtr material;
    const char* name;
  };
  const Case cases[] = {{content::materials::envMat(), "EnvMat"},
                        {content::materials::gasStatMat(), "GasStatMat"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.material->name(), c.name);
    EXPECT_EQ(c.material->shader(), engine::ShaderKind::Lit);
    EXPECT_TRUE(c.material->hasColor("_EmissionColor"));
    const engine::TexturePtr map = c.material->getTexture("_EmissionMap");
    ASSERT_TRUE(map);
    int lit = 0, dark = 0;
    // Steps one four-byte texel at a time and judges it by its red byte.
    for (size_t i = 0; i < map->rgba.size(); i += 4) (map->rgba[i] > 100 ? lit : dark)++;
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
  }
  // The globes' uv lands on solid lamp light.
  const engine::TexturePtr windows = content::materials::envMat()->getTexture("_EmissionMap");
  const engine::Vec2 uv = content::materials::envLampUv();
  // Scales uv to a texel and cuts off the fraction: a uv.x of 0.5 on a map 256 wide gives column
  // 128.
  const int x = static_cast<int>(uv.x * windows->width),
            y = static_cast<int>(uv.y * windows->height);
  EXPECT_GT(windows->rgba[(y * windows->width + x) * 4], 200);
}

TEST_F(PropMaterialsTest, EverySignRowCarriesLettersOnItsBackground) {
  const engine::TexturePtr t = content::signs::texture();
  const int rows = static_cast<int>(content::signs::rows().size());
  // A remainder would make the row bands below drift away from the signs.
  ASSERT_EQ(t->height % rows, 0);
  const int rowHeight = t->height / rows;
  for (int r = 0; r < rows; ++r) {
    SCOPED_TRACE(content::signs::rows()[r].text);
    // The middle band of the row: background and ink, so two very different shades.
    int darkest = 255 * 3, brightest = 0;
    for (int y = r * rowHeight + rowHeight / 3; y < r * rowHeight + 2 * rowHeight / 3; ++y)
      for (int x = 20; x < t->width - 20; ++x) {
        const uint8_t* p = &t->rgba[(static_cast<size_t>(y) * t->width + x) * 4];
        const int sum = p[0] + p[1] + p[2];
        darkest = std::min(darkest, sum);
        brightest = std::max(brightest, sum);
      }
    EXPECT_GT(brightest - darkest, 250);
  }
}

}  // namespace
