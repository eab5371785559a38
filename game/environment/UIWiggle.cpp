#include "game/environment/UIWiggle.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(UIWiggle);

namespace {
constexpr float kSwayRate = 1.5f;     // radians of the sway's clock per second of game time
constexpr float kSwayDivisor = 55.f;  // degrees per frame at the sway's peak, inverted
constexpr float kRestTilt = 1.1f;     // degrees the element leans at rest
}  // namespace

void UIWiggle::start() {
  zRot = transform().rotation().z;
}

void UIWiggle::update() {
  zRot += std::sin(kSwayRate * Time::time()) / kSwayDivisor;
  transform().setLocalRotation(QuatMath::Euler(0.f, 0.f, zRot - kRestTilt));
}

}  // namespace game
