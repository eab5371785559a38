#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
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
}

void Text::appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                       float pixelsPerUnit) {
  const int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
  if (text.empty() || px <= 0) return;
  // A text without a width (no rectangle of its own) never wraps.
  const bool wrapLines = wrap && max.x > min.x;
  Key key{text, font, px, min, max, alignment, wrapLines, lineSpacing, color};
  if (!cached_ || !(key == key_)) {
    Font& f = Font::get(font);
    const Font::Sized metrics(f, px);
    layout_ = LayoutText(DecodeUtf8(text), metrics, min, max, alignment, wrapLines, lineSpacing);
    quads_.clear();
    for (const PlacedGlyph& pg : layout_.glyphs) {
      const Glyph& g = f.glyph(pg.codePoint, px);
      if (!g.page) continue;
      UiQuad q;
      const float x0 = std::round(pg.pen.x) + static_cast<float>(g.left);
      const float top = std::round(pg.pen.y) + static_cast<float>(g.top);
      q.min = {x0, top - static_cast<float>(g.height)};
      q.max = {x0 + static_cast<float>(g.width), top};
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.texture = g.page;
      q.color = color;
      quads_.push_back(std::move(q));
    }
    key_ = std::move(key);
    cached_ = true;
  }
  out.insert(out.end(), quads_.begin(), quads_.end());
}

}  // namespace engine
