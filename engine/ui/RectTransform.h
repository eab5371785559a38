#pragma once
#include "engine/core/Component.h"

namespace engine {

// A rectangle of a UI object within its parent's, in canvas units (pixels at
// the reference resolution). The anchors are fractions of the parent's
// rectangle; the pivot is the point of this rectangle that sits at
// anchoredPosition from the anchors' reference point. The object's local
// position follows; a local position set by anyone else (a copy placed at an
// anchor, a script) moves anchoredPosition instead.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.f};  // canvas units
  Vec2 sizeDelta{100.f};       // canvas units added to the anchors' span

  // Stretches over the whole parent.
  void fillParent();
  // Its rectangle in its own local units, from the last layout.
  Vec2 rectMin() const { return rectMin_; }
  Vec2 rectMax() const { return rectMax_; }
  // Where it was drawn, in screen pixels (origin bottom left).
  Vec2 screenMin() const { return screenMin_; }
  Vec2 screenMax() const { return screenMax_; }

  void fields(FieldVisitor& v) override;

  // Layout: places the object in a parent rectangle (parent local units).
  void internalLayout(const Vec2& parentMin, const Vec2& parentMax);
  void internalSetScreenRect(const Vec2& mn, const Vec2& mx) {
    screenMin_ = mn;
    screenMax_ = mx;
  }

 private:
  Vec2 rectMin_{0.f}, rectMax_{0.f};
  Vec2 screenMin_{0.f}, screenMax_{0.f};
  Vec2 written_{0.f};
  bool laidOut_ = false;
};

}  // namespace engine
