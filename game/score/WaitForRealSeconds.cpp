/*
 * Suspends a routine one frame at a time until the engine's real-time clock reaches a deadline.
 */
#include "game/score/WaitForRealSeconds.h"

#include "engine/core/Time.h"

using namespace engine;
namespace game {

Routine WaitForRealSeconds(float time) {
  const double start = Time::realtimeExact();
  while (Time::realtimeExact() < start + static_cast<double>(time)) co_await NextFrame{};
}

}  // namespace game
