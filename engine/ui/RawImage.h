#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is, through a uv window (full-screen overlays, pictures).
class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)
 public:
  TexturePtr texture;               // null: plain colour
  Vec4 uvRect{0.f, 0.f, 1.f, 1.f};  // x, y, width, height in uv (0,0 the top left)
  void fields(FieldVisitor& v) override;
  void appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                   float pixelsPerUnit) override;
};

}  // namespace engine
