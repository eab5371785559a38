#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

// Flashes the turbo text: its "textflash" clip drives the three animated fields.
class TextFlash : public engine::Behaviour {
  ENGINE_COMPONENT(TextFlash)
 public:
  engine::Color flashColor{1.f};  // the colour at the height of a flash
  engine::Color flashColorOrig{1.f};
  engine::Color finalColor{1.f};
  float flashScale = 1.5f;  // the scale at the height of a flash
  float flashScaleOrig = 1.f;
  float finalScale = 1.f;
  float flashcontroller = 1.f;  // animated: 0 at the height of a flash, 1 at rest
  bool flashUnderway = false;   // animated
  engine::Ref<engine::Text> Text;
  float colorAlpha = 1.f;  // animated: the alpha at rest

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
