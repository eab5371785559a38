#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawLists.h"

namespace engine {

// Something a canvas draws in its object's rectangle. A raycast target also
// catches the pointer (and hides what lies under it from the pointer).
class Graphic : public Component {
 public:
  Color color{1.f};
  bool raycastTarget = true;

  // Appends its quads for the rectangle `min`..`max` (screen pixels);
  // `pixelsPerUnit` is the object's scale on the screen.
  virtual void appendQuads(std::vector<UiQuad>& out, const Vec2& min, const Vec2& max,
                           float pixelsPerUnit) = 0;
};

}  // namespace engine
