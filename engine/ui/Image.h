#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A coloured rectangle, optionally textured.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  TexturePtr texture;  // null: plain colour
  void fields(FieldVisitor& v) override;
  void appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                   float pixelsPerUnit) override;
};

}  // namespace engine
