/*
 * Sets this graphic's alpha from the parent's raw image each frame, times alphaScale.
 */
#include "content/ui/AlphaFollower.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"

namespace content {

ENGINE_REGISTER_COMPONENT(AlphaFollower);

void AlphaFollower::lateUpdate() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  auto* source = parent->gameObject().getComponent<engine::RawImage>();
  auto* mine = gameObject().getComponent<engine::Graphic>();
  // Only alpha is written, so the graphic keeps its own red, green and blue.
  if (source && mine) mine->color.a = source->color.a * alphaScale;
}

}  // namespace content
