#pragma once
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UTF-8 text in its object's rectangle: '\n' breaks lines, long lines wrap
// at spaces, and glyphs the face lacks ("♪♫") come from the fallback face.
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 40;  // canvas units (pixels at the reference resolution)
  std::string font = Font::kDisplay;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;         // off: lines run past the right edge
  float lineSpacing = 1.f;  // times the face's line height
  // A rim of outlineColor round every glyph, outlineWidth canvas units thick (0:
  // none); its alpha follows the text's, so a fading text fades with its rim.
  Color outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                   float pixelsPerUnit) override;

  // The layout of the last draw (screen pixels), for tests and tools.
  const TextLayoutResult& lastLayout() const { return layout_; }

 private:
  // What the cached quads were made from.
  struct Key {
    std::string text, font;
    float pixels = 0.f;
    Vec2 min{0.f}, max{0.f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;
    Color color{0.f};
    Color outlineColor{0.f};
    float outline = 0.f;  // pixels
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool cached_ = false;
  std::vector<UiQuad> quads_;
  TextLayoutResult layout_;
};

}  // namespace engine
