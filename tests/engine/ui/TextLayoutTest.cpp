/*
 * Pins down how LayoutText breaks lines, drops spaces and aligns, with a made-up fixed-width font
 * so that each expected position can be worked out by hand. Mono supplies the metrics, LayoutText
 * returns glyphs with a pen position and a line index, and linesOf turns them back into one string
 * per line. y grows upwards, so later lines have smaller baselines.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace {

using engine::TextAnchor;

// Every glyph 10 px wide; lines 12 px apart; 8 px above the baseline.
class Mono : public engine::GlyphMetrics {
 public:
  float advance(char32_t) const override { return 10.f; }
  float ascender() const override { return 8.f; }
  float lineHeight() const override { return 12.f; }
};

// Sized from r.lines rather than from the glyphs, so that a line without glyphs still comes out as
// an empty string, as "A\n\nB" needs.
std::vector<std::u32string> linesOf(const engine::TextLayoutResult& r) {
  std::vector<std::u32string> out(r.lines.size());
  for (const auto& g : r.glyphs) out[g.line].push_back(g.codePoint);
  return out;
}

struct BreakCase {
  const char* name;
  const char* text;
  float width;  // px
  bool wrap;
  std::vector<std::u32string> lines;
};

TEST(TextLayoutTest, LineBreaks) {
  // At 10 px a glyph, 80 px would hold "HELLO WO", but the break goes back to the space. 35 px
  // holds three glyphs, so "A B" fits. 45 px holds four, which cuts the ten letters into 4, 4 and
  // 2.
  const BreakCase cases[] = {
      {"explicit breaks", "AB\nCD", 500.f, true, {U"AB", U"CD"}},
      {"an empty line stays", "A\n\nB", 500.f, true, {U"A", U"", U"B"}},
      {"wraps before the word that crosses the edge",
       "HELLO WORLD",
       80.f,
       true,
       {U"HELLO", U"WORLD"}},
      {"several words to a line", "A B C D", 35.f, true, {U"A B", U"C D"}},
      {"no wrap runs past the edge", "HELLO WORLD", 80.f, false, {U"HELLO WORLD"}},
      {"a word wider than the box breaks", "ABCDEFGHIJ", 45.f, true, {U"ABCD", U"EFGH", U"IJ"}},
      {"indent after a break is kept", "A\n   B", 500.f, true, {U"A", U"   B"}},
      {"the song title", "♪♫  A\n         B", 500.f, true, {U"♪♫  A", U"         B"}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = engine::LayoutText(engine::DecodeUtf8(c.text), Mono(), {0.f, 0.f},
                                      {c.width, 100.f}, TextAnchor::UpperLeft, c.wrap);
    EXPECT_EQ(linesOf(r), c.lines);
    for (size_t i = 1; i < r.lines.size(); ++i)
      EXPECT_FLOAT_EQ(r.lines[i - 1].baseline - r.lines[i].baseline, 12.f);
  }
}

TEST(TextLayoutTest, WrappedLinesDropTheSpacesTheyBrokeAt) {
  // All seven glyphs need 70 px, so the 40 px box forces a break. "AB" then starts at 40 - 20 =
  // 20; with the three spaces counted it would start at 40 - 50 = -10.
  const auto r = engine::LayoutText(U"AB   CD", Mono(), {0.f, 0.f}, {40.f, 100.f},
                                    TextAnchor::UpperRight, true);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].width, 20.f);
  EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 20.f);  // right aligned without the spaces
}

struct AlignCase {
  TextAnchor anchor;
  float x, baseline;  // first glyph's pen
};

// Across, the pen starts at 10, at 10 + (100 - 20) / 2 = 50 or at 110 - 20 = 90. The baseline lies
// 8 px under the line's top: 80 - 8 = 72 for upper, 56 - 8 = 48 for middle and 32 - 8 = 24 for
// lower.
TEST(TextLayoutTest, AlignmentInTheBox) {
  // Box 100 x 60 at (10, 20); "AB" is 20 px wide and one 12 px line.
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 10.f, 72.f},    {TextAnchor::UpperCenter, 50.f, 72.f},
      {TextAnchor::UpperRight, 90.f, 72.f},   {TextAnchor::MiddleLeft, 10.f, 48.f},
      {TextAnchor::MiddleCenter, 50.f, 48.f}, {TextAnchor::LowerRight, 90.f, 24.f},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const auto r = engine::LayoutText(U"AB", Mono(), {10.f, 20.f}, {110.f, 80.f}, c.anchor, true);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, c.x);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.y, c.baseline);
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, c.x + 10.f);
  }
}

TEST(TextLayoutTest, CentredLinesCentreEachOnItsOwn) {
  const auto r = engine::LayoutText(U"ABCD\nAB", Mono(), {0.f, 0.f}, {100.f, 100.f},
                                    TextAnchor::MiddleCenter, true);
  // The newline gives no glyph, so index 4 is the second line's "A". The lines are 40 and 20 px
  // wide and start at (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
  ASSERT_EQ(r.glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 30.f);
  EXPECT_FLOAT_EQ(r.glyphs[4].pen.x, 40.f);
}

}  // namespace
