#include "game/score/SavePreferences.h"

#include "engine/core/Preferences.h"
#include "engine/core/Trace.h"

using namespace engine;
namespace game {

bool SavePreferences() {
  if (!Preferences::save()) return false;
  // Held (a run the game plays by itself): nothing was written, nothing to report.
  if (Preferences::held()) return true;
  Trace::write({{"type", "prefs"},
                {"highscore", Preferences::getInt("highscore")},
                {"cars", Preferences::getInt("cars")},
                {"sv", Preferences::getFloat("sv")},
                {"mv", Preferences::getFloat("mv")}});
  return true;
}

}  // namespace game
