/*
 * Draws Text components through whole frames and inspects the quads and atlas pixels that result,
 * using fonts found on the machine. text() puts a component on the fixture's canvas; drawFrame()
 * clears the draw lists and runs one frame, so DrawLists::ui() holds that frame's quads until the
 * next call. Anything compared across frames must therefore be copied out first.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/FontMissing.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Font;

class TextTest : public testing_support::UiFixture {
 protected:
  // The search root is static and outlives a test. The missing-font test points it at a directory
  // without fonts, so it is put back here, which also happens when that test stops early.
  void TearDown() override {
    Font::setSearchRoot("/usr/share/fonts");
    UiFixture::TearDown();
  }
  // The rectangle spans (100, 100) to (1300, 400); the 400 in later checks is its top edge.
  engine::Text& text(const std::string& content, int size = 60) {
    auto& o = widget("MusicText", {100, 100}, {1200, 300});
    auto* t = o.addComponent<engine::Text>();
    t->text = content;
    t->fontSize = size;
    return *t;
  }
  // Coverage of the atlas inside a quad's uv window.
  static int inkIn(const engine::UiQuad& q) {
    // Counts pixels whose last byte is above 128. With one byte per pixel that is the pixel
    // itself, with RGBA it is the alpha. A window with no area counts as 0.
    const engine::Texture& t = *q.texture;
    int ink = 0;
    for (int y = int(q.uvMin.y * t.height); y < int(q.uvMax.y * t.height); ++y)
      for (int x = int(q.uvMin.x * t.width); x < int(q.uvMax.x * t.width); ++x)
        ink += t.rgba[(size_t(y) * t.width + x) * t.bytesPerPixel() + t.bytesPerPixel() - 1] > 128;
    return ink;
  }
};

TEST_F(TextTest, NoteSignsComeFromTheFallbackFace) {
  Font& display = Font::get(Font::kDisplay);
  // If the display face had the sign itself, the rest of the test would pass without touching the
  // fallback.
  EXPECT_FALSE(display.hasOwnGlyph(U'♪'));
  EXPECT_TRUE(display.hasFallbackGlyph(U'♪'));
  EXPECT_TRUE(display.hasFallbackGlyph(U'♫'));

  engine::Text& t = text("♪♫  NIGHT DRIVE");
  drawFrame();
  const auto& quads = engine::DrawLists::ui();
  ASSERT_EQ(quads.size(), 2u + 10u);  // ♪, ♫ and the letters; spaces draw nothing
  // The first glyph quads are the notes, inked and the size of letters.
  const engine::UiQuad& note = quads[0];
  ASSERT_TRUE(note.texture);
  EXPECT_TRUE(note.texture->singleChannel);
  EXPECT_GT(inkIn(note), 50);
  EXPECT_GT(note.max.y - note.min.y, 20.f);
  EXPECT_GT(inkIn(quads[1]), 50);
  EXPECT_EQ(t.lastLayout().glyphs[0].codePoint, U'♪');
}

TEST_F(TextTest, QuadsFollowContentSizeAndColour) {
  engine::Text& t = text("HI");
  t.color = {1.f, 0.2f, 0.7f, 0.5f};
  drawFrame();
  const size_t before = engine::DrawLists::ui().size();
  // A copy, because the next drawFrame() refills the list.
  const engine::UiQuad first = engine::DrawLists::ui()[0];
  EXPECT_EQ(first.color, t.color);
  const float height = first.max.y - first.min.y;

  t.text = "HI\nTHERE";
  t.fontSize = 120;
  drawFrame();
  const auto& quads = engine::DrawLists::ui();
  // "THERE" adds five quads and the line break none, so quads[2] is its "T".
  EXPECT_EQ(quads.size(), before + 5);
  EXPECT_NEAR(quads[0].max.y - quads[0].min.y, 2.f * height, 3.f);
  EXPECT_LT(quads[2].max.y, quads[0].min.y);  // "THERE" sits below "HI"
  // Upper left: the text hangs from the top of its rectangle.
  EXPECT_LE(quads[0].max.y, 400.f);
  EXPECT_GT(quads[0].max.y, 400.f - 120.f);
  EXPECT_NEAR(quads[0].min.x, 100.f, 12.f);
}

// The rim: every glyph again in the outline colour, pushed out all round by the
// width (scaled with the screen like the text), under the text, fading with it.
TEST_F(TextTest, AnOutlineRimsEveryGlyphUnderTheTextAndFadesWithIt) {
  engine::Text& t = text("OUT", 100);
  t.color = {1.f, 0.3f, 0.2f, 0.5f};
  drawFrame();
  // A copy again, to hold the text without its rim against the later frame.
  const std::vector<engine::UiQuad> plain = engine::DrawLists::ui();
  ASSERT_EQ(plain.size(), 3u);

  t.outlineColor = {0.05f, 0.f, 0.1f, 1.f};
  t.outlineWidth = 6.f;
  drawFrame();
  const auto& quads = engine::DrawLists::ui();
  // Eight outline copies of the three glyphs come first, 24 quads in all, then the text itself.
  // Later quads draw on top, so this order keeps the rim underneath.
  ASSERT_EQ(quads.size(), 9u * 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(quads[24 + i].min, plain[i].min) << "text on top";
  float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
  for (size_t i = 0; i < 24; ++i) {
    // The rim's alpha is its own times the text's: 1 x 0.5. Each copy runs through O, U, T in
    // turn, hence i % 3 below.
    EXPECT_EQ(quads[i].color, engine::Color(0.05f, 0.f, 0.1f, 0.5f));
    EXPECT_EQ(quads[i].texture, plain[i % 3].texture);
    left = std::min(left, quads[i].min.x);
    right = std::max(right, quads[i].max.x);
    bottom = std::min(bottom, quads[i].min.y);
    top = std::max(top, quads[i].max.y);
  }
  const float px = 6.f * engine::Screen::width() / 1920.f;  // canvas units on this screen
  EXPECT_NEAR(plain.front().min.x - left, px, 0.5f);
  EXPECT_NEAR(right - plain.back().max.x, px, 0.5f);
  // The vertical checks measure from the "O" alone, so they hold only while no other letter
  // reaches noticeably higher or lower.
  EXPECT_NEAR(plain[0].min.y - bottom, px, 0.5f);
  EXPECT_NEAR(top - plain[0].max.y, px, 0.5f);

  t.outlineColor.a = 0.f;  // a clear rim draws nothing
  drawFrame();
  EXPECT_EQ(engine::DrawLists::ui().size(), 3u);
}

TEST_F(TextTest, WithoutARectangleItCentresOnItsPositionAndNeverWraps) {
  // Created directly rather than through widget(), which would add a RectTransform.
  auto& o = scene().createObject("Pop", &canvas->transform());
  o.transform().setLocalPosition({0.f, 0.f, 0.f});  // the middle of the screen
  auto* t = o.addComponent<engine::Text>();
  t->text = "NEAR MISS!";
  t->alignment = engine::TextAnchor::MiddleCenter;
  drawFrame();
  ASSERT_EQ(t->lastLayout().lines.size(), 1u);
  const auto& quads = engine::DrawLists::ui();
  // Four letters and five more glyphs; the space has no quad.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_NEAR((quads.front().min.x + quads.back().max.x) * 0.5f, 960.f, 4.f);
}

TEST_F(TextTest, ScreenSizeScalesTheGlyphs) {
  text("READABLE", 40);
  // Against a width of 1920, size 40 becomes about 13.3 px here and 80 px at 3840, a ratio of 6.
  // SetUp sets the size again for the next test.
  engine::Screen::setSize(640, 360);
  drawFrame();
  const float small = engine::DrawLists::ui()[0].max.y - engine::DrawLists::ui()[0].min.y;
  engine::Screen::setSize(3840, 2160);
  drawFrame();
  const float big = engine::DrawLists::ui()[0].max.y - engine::DrawLists::ui()[0].min.y;
  EXPECT_GT(small, 8.f);  // still readable on a small screen
  EXPECT_NEAR(big / small, 6.f, 0.6f);
}

TEST_F(TextTest, GrowingPopUpsKeepTheAtlasBounded) {
  engine::Text& t = text("CRASHED! 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ", 100);
  t.wrap = false;
  engine::GameObject& o = t.gameObject();
  float firstHeight = 0.f, lastHeight = 0.f;
  // The scale ends at 0.5 + 300 x 0.02 = 6.5, 13 times the start. The text is then 650 px high,
  // beyond the 512 where rasterSize stops in the test below, so quads must keep growing past the
  // largest raster.
  for (int i = 0; i <= 300; ++i) {  // a pop-up swelling from 0.5 to 6.5 times its size
    const float s = 0.5f + 0.02f * static_cast<float>(i);
    o.transform().setLocalScale({s, s, 1.f});
    drawFrame();
    const auto& quads = engine::DrawLists::ui();
    ASSERT_FALSE(quads.empty());
    const float height = quads.front().max.y - quads.front().min.y;  // the "C"
    if (i == 0) firstHeight = height;
    EXPECT_GE(height, lastHeight - 0.5f) << "frame " << i;  // never jumps back
    lastHeight = height;
    // Spaces have no quads, so each quad must show ink. A glyph dropped from the atlas while its
    // quad is still drawn would fail here.
    for (const auto& q : quads) ASSERT_GT(inkIn(q), 0) << "frame " << i;
  }
  EXPECT_NEAR(lastHeight / firstHeight, 13.f, 1.5f);
  EXPECT_LE(Font::get(Font::kDisplay).pageCount(), Font::kMaxPages);
}

// Sizes go to the nearest step, and the steps widen: multiples of 4 fit the cases near 32 (33 to
// 32, 35 to 36), multiples of 8 those near 100 (99 to 96, 101 to 104).
TEST(FontSizeTest, RasterSizesComeInSteps) {
  const std::pair<float, int> cases[] = {{0.3f, 0},  {12.f, 12},   {32.4f, 32},
                                         {33.f, 32}, {35.f, 36},   {96.f, 96},
                                         {99.f, 96}, {101.f, 104}, {900.f, 512}};
  for (auto [pixels, raster] : cases) EXPECT_EQ(Font::rasterSize(pixels), raster) << pixels;
}

TEST_F(TextTest, AMissingFontNamesItsPackageAndStopsTheGame) {
  // Earlier tests may have loaded this font already, so the test relies on the next get()
  // searching again.
  Font::setSearchRoot("/nonexistent");
  try {
    Font::get(Font::kDisplay);
    FAIL() << "no error";
  } catch (const engine::FontMissing& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-bebas-neue"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("BebasNeue-Regular.otf"), std::string::npos);
  }

  // The same failure inside a frame does not escape step(): the loop catches it and keeps the
  // message.
  text("OUT OF TIME!");
  step();
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("install the Debian package fonts-bebas-neue"),
            std::string::npos);
}

}  // namespace
