/*
 * Adds up scaled frame time while a burst is out and deactivates its object, without destroying
 * it, at lifetime.
 */
#include "content/pickups/BurstLifetime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {

ENGINE_REGISTER_COMPONENT(BurstLifetime);

void BurstLifetime::update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime) gameObject().setActive(false);
}

}  // namespace content
