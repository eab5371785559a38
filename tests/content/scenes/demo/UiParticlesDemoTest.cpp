#include "content/scenes/demo/UiParticlesDemo.h"

#include "engine/ui/Text.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

class UiParticlesDemoTest : public testing_support::FrameFixture {};

// What the demo hands the renderer: the title with both note signs, and sparks.
TEST_F(UiParticlesDemoTest, DrawsTheTitleAndTheSparks) {
  engine::Screen::setSize(1280, 720);
  const content::UiParticlesDemo d = content::addUiParticlesDemo(scene(), {0.f, 1.f, 10.f});
  step(30);
  drawFrame();
  const auto& quads = engine::DrawLists::ui();
  const auto& layout = d.title->getComponent<engine::Text>()->lastLayout();
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.glyphs[0].codePoint, U'♪');
  EXPECT_EQ(layout.glyphs[1].codePoint, U'♫');
  // The band, then one quad per inked glyph (spaces draw nothing), all on the screen.
  EXPECT_EQ(quads.size(), 1u + 2u + 10u + 18u);
  for (const auto& q : quads) {
    EXPECT_GE(q.min.x, 0.f);
    EXPECT_GE(q.min.y, 0.f);
    EXPECT_LE(q.max.x, 1280.f);
    EXPECT_LE(q.max.y, 720.f);
  }
  const auto& sparks = engine::DrawLists::billboards();
  ASSERT_GT(sparks.size(), 50u);
  for (const auto& b : sparks) {
    EXPECT_NEAR(b.position.z, 10.f, 3.f);
    EXPECT_GT(b.position.y, 0.f);  // the fountain rises from 1 m
  }
}

}  // namespace
