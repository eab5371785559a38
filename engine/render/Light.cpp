/*
 * Keeps enabled lights in Registry<Light>; the destructor also removes, so no pointer outlives its
 * light.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

void Light::onEnable() {
  Registry<Light>::add(this);
}
void Light::onDisable() {
  Registry<Light>::remove(this);
}
Light::~Light() {
  Registry<Light>::remove(this);
}

}  // namespace engine
