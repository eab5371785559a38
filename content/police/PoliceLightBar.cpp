/*
 * Swaps a roof bar between red and blue each frame by game time plus the car's phase, changing
 * materials and light colour together and skipping any reference that is empty.
 */
#include "content/police/PoliceLightBar.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {

ENGINE_REGISTER_COMPONENT(PoliceLightBar);

namespace {
const engine::Color kRed(1.f, 0.08f, 0.06f, 1.f);
const engine::Color kBlue(0.1f, 0.25f, 1.f, 1.f);
}  // namespace

bool PoliceLightBar::redLit(float seconds) {
  // Floor keeps negative times in the cycle too; 0.6 s leaves 0.1, below 0.25, so red.
  const float inCycle = seconds - kPeriod * std::floor(seconds / kPeriod);
  return inCycle < 0.5f * kPeriod;
}

void PoliceLightBar::lateUpdate() {
  const bool red = redLit(engine::Time::time() + phase);
  if (engine::MeshRenderer* r = redLamps.get()) r->sharedMaterial = red ? redOn : redOff;
  if (engine::MeshRenderer* b = blueLamps.get()) b->sharedMaterial = red ? blueOff : blueOn;
  if (engine::Light* l = glow.get()) l->color = red ? kRed : kBlue;
}

}  // namespace content
