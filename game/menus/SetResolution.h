#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The program's one keeper of the reduced render size: the screen's size divided
// by 1.75, worked out when the first copy is created. The first copy survives
// every scene load; a copy that comes with a later scene removes itself.
class SetResolution : public engine::Behaviour {
  ENGINE_COMPONENT(SetResolution)
 public:
  static constexpr float kDivisor = 1.75f;  // screen size over the reduced size

  int width = 0;       // pixels, the reduced size
  int height = 0;      // pixels
  int widthorig = 0;   // pixels, the screen when the keeper was created
  int heightorig = 0;  // pixels
  static engine::Ref<SetResolution> instance;

  // `side` pixels divided by kDivisor, rounded (halves to the even neighbour).
  static int Reduced(int side);

  void awake() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace game
