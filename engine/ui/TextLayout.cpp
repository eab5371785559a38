/*
 * Breaks text into lines and gives each code point a pen position in a box whose y points up.
 * LayoutText splits at newlines, wrapParagraph cuts each paragraph to the box width, and the lines
 * are then placed by anchor row and column. Both steps measure with the same GlyphMetrics, so
 * wrapping and placing agree.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct RawLine {
  size_t begin = 0, end = 0;  // code points [begin, end) drawn on the line
  float width = 0.f;
};

float widthOf(const std::u32string& t, size_t begin, size_t end, const GlyphMetrics& m) {
  float w = 0.f;
  for (size_t k = begin; k < end; ++k) w += m.advance(t[k]);
  return w;
}

// Splits one paragraph (no '\n') into lines no wider than `maxWidth`.
void wrapParagraph(const std::u32string& t, size_t begin, size_t end, const GlyphMetrics& m,
                   float maxWidth, bool wrap, std::vector<RawLine>& out) {
  size_t lineStart = begin;
  float width = 0.f;
  for (size_t i = begin; i < end; ++i) {
    const float adv = m.advance(t[i]);
    // A space never starts a wrap, and i > lineStart puts at least one code point on each broken
    // line, so even a box narrower than a letter makes progress. With advances of 10 and a width
    // of 40, "ab cd" overflows at 'd': wordStart is 3, lineEnd 2, and "cd" moves down.
    if (wrap && t[i] != U' ' && i > lineStart && width + adv > maxWidth) {
      size_t wordStart = i;
      while (wordStart > lineStart && t[wordStart - 1] != U' ') --wordStart;
      size_t lineEnd = wordStart;
      while (lineEnd > lineStart && t[lineEnd - 1] == U' ') --lineEnd;
      if (lineEnd > lineStart) {  // the word moves down; the spaces before it go
        out.push_back({lineStart, lineEnd, widthOf(t, lineStart, lineEnd, m)});
        lineStart = wordStart;
      } else {  // one word wider than the box: break between letters
        out.push_back({lineStart, i, width});
        lineStart = i;
      }
      width = widthOf(t, lineStart, i, m);
    }
    width += adv;
  }
  // Runs for an empty paragraph too, so blank lines keep their height and the caller has at least
  // one line, which its size() - 1 needs.
  out.push_back({lineStart, end, width});
}

}  // namespace

TextLayoutResult LayoutText(const std::u32string& text, const GlyphMetrics& m, const Vec2& boxMin,
                            const Vec2& boxMax, TextAnchor anchor, bool wrap, float lineSpacing) {
  TextLayoutResult r;
  const float boxW = std::max(0.f, boxMax.x - boxMin.x);
  std::vector<RawLine> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find(U'\n', start);
    const size_t end = nl == std::u32string::npos ? text.size() : nl;
    std::vector<RawLine> para;
    wrapParagraph(text, start, end, m, boxW, wrap, para);
    lines.insert(lines.end(), para.begin(), para.end());
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }

  const int a = static_cast<int>(anchor);
  // Relies on the enum's order, three columns to a row: MiddleRight is 5, so row 1, column 2.
  const int row = a / 3, column = a % 3;
  const float step = m.lineHeight() * lineSpacing;
  // Spacing counts between lines only: three lines of height 20 at 1.5 take 2 * 30 + 20 = 80, so a
  // box 100 high leaves 10 above them in the middle row.
  const float total = step * static_cast<float>(lines.size() - 1) + m.lineHeight();
  const float boxH = boxMax.y - boxMin.y;
  // The top of the first line, measured down from the box's top.
  float topGap = 0.f;
  if (row == 1) topGap = (boxH - total) * 0.5f;
  if (row == 2) topGap = boxH - total;
  const float firstBaseline = boxMax.y - topGap - m.ascender();

  for (size_t li = 0; li < lines.size(); ++li) {
    const RawLine& l = lines[li];
    TextLine out;
    out.width = l.width;
    out.baseline = firstBaseline - step * static_cast<float>(li);
    float x = boxMin.x;
    if (column == 1) x = boxMin.x + (boxW - l.width) * 0.5f;
    if (column == 2) x = boxMax.x - l.width;
    for (size_t i = l.begin; i < l.end; ++i) {
      r.glyphs.push_back({text[i], {x, out.baseline}, static_cast<int>(li)});
      x += m.advance(text[i]);
    }
    r.lines.push_back(out);
  }
  return r;
}

}  // namespace engine
