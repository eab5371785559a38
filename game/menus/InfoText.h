#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace game {

// The info panel: fades its texts and pictures with `alpha`; a tap fades it out
// and closes it. It stores nothing.
class InfoText : public engine::Behaviour, public engine::PointerHandler {
  ENGINE_COMPONENT(InfoText)
 public:
  float alpha = 0.f;  // driven by the fade animations
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::RawImage>> images;
  bool faded = false;                       // a close is under way
  engine::Ref<engine::GameObject> Clicker;  // the info button's tap area

  void start() override;
  void update() override;
  void OnPointerClick() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine LateDeactivate(float n);
};

}  // namespace game
