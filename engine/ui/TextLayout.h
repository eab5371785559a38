#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The sizes layout needs from a face at one pixel size.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float advance(char32_t codePoint) const = 0;  // pixels
  virtual float ascender() const = 0;                   // pixels above the baseline
  virtual float lineHeight() const = 0;                 // pixels from baseline to baseline
};

struct PlacedGlyph {
  char32_t codePoint = 0;
  Vec2 pen{0.f};  // pixels: left end of the glyph on its baseline
  int line = 0;
};

struct TextLine {
  float width = 0.f;  // pixels, without the spaces a wrap broke at
  float baseline = 0.f;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // spaces included; line breaks not
  std::vector<TextLine> lines;
};

// Lays `text` out in the box (pixels, origin bottom left): lines break at '\n'
// and, with `wrap`, before a word that would cross the right edge (a word
// wider than the box breaks between letters). Spaces at a wrap go; every
// other space stays. Lines that do not fit in height overflow the box.
TextLayoutResult LayoutText(const std::u32string& text, const GlyphMetrics& metrics,
                            const Vec2& boxMin, const Vec2& boxMax, TextAnchor anchor, bool wrap,
                            float lineSpacing = 1.f);

}  // namespace engine
