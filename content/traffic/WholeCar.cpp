/*
 * Destroys its own object once body is null, which includes a body never assigned.
 */
#include "content/traffic/WholeCar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"

namespace content {

ENGINE_REGISTER_COMPONENT(WholeCar);

void WholeCar::update() {
  if (!body && !gameObject().destroyPending()) engine::Destroy(&gameObject());
}

}  // namespace content
