/*
 * Passes trigger enter and exit on to target, and drops the contact when the target is gone,
 * inactive or disabled.
 */
#include "content/traffic/TriggerRelay.h"

#include "engine/core/ComponentRegistry.h"

namespace content {

ENGINE_REGISTER_COMPONENT(TriggerRelay);

void TriggerRelay::onTriggerEnter(engine::Collider& other) {
  if (engine::Component* t = target.get(); t && t->isActiveAndEnabled()) t->onTriggerEnter(other);
}

void TriggerRelay::onTriggerExit(engine::Collider& other) {
  if (engine::Component* t = target.get(); t && t->isActiveAndEnabled()) t->onTriggerExit(other);
}

}  // namespace content
