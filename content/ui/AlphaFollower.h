#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// Gives the graphic on its object the alpha of the raw image on its parent, so a
// group fades as one (the title logo's lettering fades with its backdrop).
class AlphaFollower : public engine::Behaviour {
  ENGINE_COMPONENT(AlphaFollower)
 public:
  float alphaScale = 1.f;  // times the parent's alpha
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override { v.field("alphaScale", alphaScale); }
};

}  // namespace content
