#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/FontMissing.h"
#include "engine/ui/Utf8.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::fields(FieldVisitor& v) {
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("color", color);
  v.field("raycastTarget", raycastTarget);
  v.field("wrap", wrap);
  v.field("lineSpacing", lineSpacing);
  v.field("outlineColor", outlineColor);
  v.field("outlineWidth", outlineWidth);
}

void Text::awake() {
  // Opening the face (and its first atlas page) while the scene is built keeps
  // that cost out of the frame where the text first shows. A missing font is
  // left to the first draw, which stops the game with the package to install.
  try {
    Font::get(font);
  } catch (const FontMissing&) {
  }
}

void Text::appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                       float pixelsPerUnit) {
  const float exact = static_cast<float>(fontSize) * pixelsPerUnit;  // pixels
  const int px = Font::rasterSize(exact);
  if (text.empty() || px <= 0) return;
  const float scale = exact / static_cast<float>(px);
  const bool crisp = std::abs(scale - 1.f) < 0.02f;
  // A text without a width (no rectangle of its own) never wraps.
  const bool wrapLines = wrap && max.x > min.x;
  const float rim = std::max(0.f, outlineWidth) * pixelsPerUnit;
  // Compared in place: a text that stays the same costs no copy of its strings.
  const bool unchanged = cached_ && key_.text == text && key_.font == font &&
                         key_.pixels == exact && key_.min == min && key_.max == max &&
                         key_.alignment == alignment && key_.wrap == wrapLines &&
                         key_.lineSpacing == lineSpacing && key_.color == color &&
                         key_.outlineColor == outlineColor && key_.outline == rim;
  if (!unchanged) {
    Font& f = Font::get(font);
    const Font::Sized metrics(f, px, crisp ? 1.f : scale);
    layout_ = LayoutText(DecodeUtf8(text), metrics, min, max, alignment, wrapLines, lineSpacing);
    quads_.clear();
    for (const PlacedGlyph& pg : layout_.glyphs) {
      const Glyph& g = f.glyph(pg.codePoint, px);
      if (!g.page) continue;
      UiQuad q;
      if (crisp) {  // glyph pixels on screen pixels
        const float x0 = std::round(pg.pen.x) + static_cast<float>(g.left);
        const float top = std::round(pg.pen.y) + static_cast<float>(g.top);
        q.min = {x0, top - static_cast<float>(g.height)};
        q.max = {x0 + static_cast<float>(g.width), top};
      } else {
        const float x0 = pg.pen.x + static_cast<float>(g.left) * scale;
        const float top = pg.pen.y + static_cast<float>(g.top) * scale;
        q.min = {x0, top - static_cast<float>(g.height) * scale};
        q.max = {x0 + static_cast<float>(g.width) * scale, top};
      }
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.texture = g.page;
      q.color = color;
      quads_.push_back(std::move(q));
    }
    if (rim > 0.f && outlineColor.a > 0.f) {
      // The rim is the glyphs in the outline colour, pushed out in eight
      // directions and drawn under the text.
      Color rimColor = outlineColor;
      rimColor.a *= color.a;
      std::vector<UiQuad> rimmed;
      rimmed.reserve(quads_.size() * 9);
      for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 0.785398163f;
        const Vec2 offset(std::cos(angle) * rim, std::sin(angle) * rim);
        for (const UiQuad& q : quads_) {
          UiQuad o = q;
          o.min += offset;
          o.max += offset;
          o.color = rimColor;
          rimmed.push_back(std::move(o));
        }
      }
      rimmed.insert(rimmed.end(), quads_.begin(), quads_.end());
      quads_ = std::move(rimmed);
    }
    key_ = Key{text,      font,        exact, min,          max, alignment,
               wrapLines, lineSpacing, color, outlineColor, rim};
    cached_ = true;
  }
  out.insert(out.end(), quads_.begin(), quads_.end());
}

}  // namespace engine
