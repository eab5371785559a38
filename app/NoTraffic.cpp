/*
 * Overwrites two traffic fields on each GameController the lookup finds; with none found it does
 * nothing.
 */
#include "app/NoTraffic.h"

#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

namespace app {

void keepTrafficOff(game::GameController& gc) {
  gc.trafficExtra = -1000;
  gc.TrafficChance = -1000;
}

void NoTraffic::input() {
  for (game::GameController* gc : engine::FindObjectsOfType<game::GameController>())
    keepTrafficOff(*gc);
}

}  // namespace app
