/*
 * Passes a pointer click on to onClick while interactable is true.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick() {
  if (interactable) onClick.invoke();
}

}  // namespace engine
