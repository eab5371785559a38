#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

// Keeps the central pop-ups from covering each other. Every pop-up is made at
// this anchor; the stack gives each new one the first free slot, one line below
// the next, and the slot is free again when its pop-up has gone. A pop-up stays
// where it was put for its whole life. With every slot taken, the oldest goes
// and the new pop-up takes its slot.
class CentralStack : public engine::Behaviour {
  ENGINE_COMPONENT(CentralStack)
 public:
  float slotHeight = 96.f;  // canvas units from one slot to the next, downward
  int slots = 3;

  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;

  // The slot of a live pop-up, -1 for one the stack has not placed.
  int slotOf(const engine::GameObject& popUp) const;

 private:
  struct Placed {
    engine::Ref<engine::GameObject> popUp;
    int slot = 0;
  };
  std::vector<Placed> placed_;  // oldest first
};

}  // namespace content
