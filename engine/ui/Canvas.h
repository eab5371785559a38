#pragma once
#include "engine/core/Component.h"

namespace engine {

// The root of a screen-space UI. Its units are pixels at the reference
// resolution, scaled to the screen between its width and height.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1920.f, 1080.f};  // pixels
  float matchWidthOrHeight = 0.5f;           // 0 follows the width, 1 the height
  int sortingOrder = 0;                      // higher canvases draw on top

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 size() const;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  ~Canvas() override;

  bool internalClaimFrame(uint64_t frame) {
    if (frame == laidOutFrame_) return false;
    laidOutFrame_ = frame;
    return true;
  }

 private:
  uint64_t laidOutFrame_ = ~uint64_t{0};
  bool registered_ = false;
};

}  // namespace engine
