/*
 * Counts scaled time, dims the silhouette on the same object along a squared curve and finally
 * destroys that object.
 */
#include "content/effects/TurboFlashLife.h"

#include <algorithm>

#include "content/effects/SilhouetteGlow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "game/menus/PlayerSettings.h"

namespace content {

ENGINE_REGISTER_COMPONENT(TurboFlashLife);

void TurboFlashLife::fields(engine::FieldVisitor& v) {
  v.field("fadeSeconds", fadeSeconds);
  v.field("lifeSeconds", lifeSeconds);
  v.field("elapsed", elapsed);
}

void TurboFlashLife::update() {
  elapsed += engine::Time::deltaTime();
  // A flash: bright at once, then quickly less and less.
  const float left = 1.f - std::clamp(elapsed / std::max(fadeSeconds, 1e-3f), 0.f, 1.f);
  // Halfway through the fade, at 0.225 s of 0.45, left is 0.5 and the glow is at 0.25 times the
  // player's flash strength.
  if (auto* glow = gameObject().getComponent<SilhouetteGlow>())
    glow->intensity = left * left * game::PlayerSettings::FlashStrength();
  if (elapsed >= lifeSeconds) engine::Destroy(&gameObject());
}

}  // namespace content
