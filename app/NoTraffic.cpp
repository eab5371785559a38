#include "app/NoTraffic.h"

#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"

namespace app {

void NoTraffic::input() {
  for (game::GameController* gc : engine::FindObjectsOfType<game::GameController>()) {
    gc->trafficExtra = -1000;
    gc->TrafficChance = -1000;
  }
}

}  // namespace app
