#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
}

namespace game {

// Applies an animated alpha to the raw image on its object, keeping its colour.
class ColorAlpha : public engine::Behaviour {
  ENGINE_COMPONENT(ColorAlpha)
 public:
  float colorAlpha = 1.f;    // animated: the image's alpha
  engine::Color color{1.f};  // the image's colour at start with the current alpha
  engine::Ref<engine::RawImage> rawimage;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
