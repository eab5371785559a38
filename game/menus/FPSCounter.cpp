/*
 * Writes the rate of the latest frame to the text, without smoothing. It uses unscaled time, so
 * slow motion does not change the reading.
 */
#include "game/menus/FPSCounter.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(FPSCounter);

void FPSCounter::fields(FieldVisitor& v) {
  v.field("velocity", velocity);
  v.field("fps", fps);
}

void FPSCounter::awake() {
  text = &RequireComponent<Text>(gameObject(), "FPSCounter");
}

void FPSCounter::update() {
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.f) return;  // no time passed: no rate to show
  // A frame of 0.02 s gives 50.
  fps = 1.f / dt;
  if (Text* t = text.get()) t->text = kPrefix + std::to_string(Mathf::RoundToInt(fps));
}

}  // namespace game
