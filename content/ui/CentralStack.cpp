#include "content/ui/CentralStack.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/TextTypeWriterQuick.h"

namespace content {

ENGINE_REGISTER_COMPONENT(CentralStack);

void CentralStack::fields(engine::FieldVisitor& v) {
  v.field("slotHeight", slotHeight);
  v.field("slots", slots);
}

int CentralStack::slotOf(const engine::GameObject& popUp) const {
  for (const Placed& p : placed_)
    if (p.popUp.get() == &popUp) return p.slot;
  return -1;
}

void CentralStack::lateUpdate() {
  std::erase_if(placed_, [](const Placed& p) { return !p.popUp || p.popUp->destroyPending(); });
  engine::Transform* canvas = transform().parent();
  if (!canvas) return;
  // The pop-ups are the canvas's children with the central typewriter, newest last.
  for (int i = 0; i < canvas->childCount(); ++i) {
    engine::GameObject& o = canvas->child(i)->gameObject();
    if (o.destroyPending() || !o.getComponent<game::TextTypeWriterQuick>()) continue;
    if (slotOf(o) >= 0) continue;
    int slot = 0;
    while (slot < slots && std::any_of(placed_.begin(), placed_.end(),
                                       [slot](const Placed& p) { return p.slot == slot; }))
      ++slot;
    if (slot >= slots && !placed_.empty()) {
      // All taken: the oldest gives its slot up and goes, so no two messages cover each
      // other when a burst of near misses comes on top of a pickup's messages.
      slot = placed_.front().slot;
      engine::Destroy(placed_.front().popUp.get());
      placed_.erase(placed_.begin());
    }
    // Moved as placed objects move: the layout takes a new local position as theirs.
    engine::Vec3 at = o.transform().localPosition();
    at.y -= slotHeight * static_cast<float>(slot);
    o.transform().setLocalPosition(at);
    placed_.push_back({&o, slot});
  }
}

}  // namespace content
