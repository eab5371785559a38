#pragma once

namespace game {

// Writes the stored preferences to disk and, once they are there, traces the
// four values as read back: {"type":"prefs","highscore":H,"cars":C,"sv":S,"mv":M}.
// Returns false when the file could not be written (the engine logs why).
bool SavePreferences();

}  // namespace game
