/*
 * Fills one label with the run's statistics, a value per line. awake() finds the score keeper and
 * the controller and writes the text once, so later changes to the score do not show. ListText()
 * is static and works only from its two arguments.
 */
#include "game/score/PointsList.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(PointsList);

void PointsList::awake() {
  const char* who = "PointsList";
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", who);
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  txt = &RequireComponent<Text>(gameObject(), who);
  txt->text = ListText(*ScoreKeeping, *GameControllerScript);
}

std::string PointsList::ListText(const game::ScoreKeeping& keeper, const GameController& gc) {
  // Splits whole seconds without padding: 125 gives 2 minutes and 125 - 120 = 5 seconds, shown as
  // "2m 5s".
  const int minutes = keeper.elapsedSinceStart / 60;
  const int seconds = keeper.elapsedSinceStart - 60 * minutes;
  const int cassettes = keeper.CassettesCollected + keeper.CassettesGoldCollected +
                        keeper.CassettesNeonCollected + keeper.CassettesElectroCollected;
  // At most seven significant digits and no trailing zeros: 1, 1.1, 1.3.
  char multiplier[32];
  std::snprintf(multiplier, sizeof multiplier, "%.7g", static_cast<double>(keeper.ScoreMultiplier));
  using std::to_string;
  // The order and the blank lines must match the fixed labels beside the text; an added or dropped
  // break would shift every value after it.
  return to_string(minutes) + "m " + to_string(seconds) + "s\n\n" + to_string(cassettes) + "\n" +
         to_string(keeper.NearMisses) + "\n" + to_string(keeper.CarsBlownUp) + "\n" +
         to_string(keeper.RoadBlockMisses) + "\n\n" + to_string(keeper.BasePoints(gc)) + "\n\n" +
         multiplier + "x";
}

}  // namespace game
