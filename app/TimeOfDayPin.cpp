#include "app/TimeOfDayPin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lookup.h"
#include "game/environment/TimeOfDay.h"

namespace app {

namespace {

constexpr float kRisingHalf = 160.f;  // seconds of play over which the cycle rises from 0 to 1

// The p in 0..1 with 3p^2 - 2p^3 = y.
float unSmoothstep(float y) {
  return 0.5f - std::sin(std::asin(1.f - 2.f * std::clamp(y, 0.f, 1.f)) / 3.f);
}

}  // namespace

void pinTimeOfDay(game::TimeOfDay& cycle, float timeLerp) {
  cycle.myTime = unSmoothstep(timeLerp) * kRisingHalf;
  cycle.SunCalculation();
  cycle.LightCalculation();
}

void TimeOfDayPin::render() {
  for (game::TimeOfDay* cycle : engine::FindObjectsOfType<game::TimeOfDay>())
    pinTimeOfDay(*cycle, timeLerp_);
}

}  // namespace app
