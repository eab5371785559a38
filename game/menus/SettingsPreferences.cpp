/*
 * Moves the graphics and comfort settings between SettingsPreferences and the engine's
 * preferences, checking them on the way in. Read starts from the defaults, and the helpers
 * overwrite a field only when its stored value passes, so one bad value leaves the others alone.
 * Write does no checking and relies on the fields already being in range.
 */
#include "game/menus/SettingsPreferences.h"

#include <cmath>
#include <sstream>

#include "engine/core/Preferences.h"

using engine::Preferences;
namespace game {
namespace {

std::string number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The stored value of `key` when it is one of the whole numbers `first`..`last`.
bool wholeNumber(const char* key, int first, int last, const std::string& meaning, int& out,
                 std::vector<std::string>* problems) {
  // A key that was never stored is no problem to report; the default simply stands.
  if (!Preferences::hasKey(key)) return false;
  const float v = Preferences::getFloat(key);
  // The range is tested before the cast, as converting a float that does not fit an int is
  // undefined. For quality, 1.5 fails the floor test and 3 fails the upper limit.
  if (std::isfinite(v) && v == std::floor(v) && v >= first && v <= last) {
    out = static_cast<int>(v);
    return true;
  }
  // Callers may pass null, and then a bad value falls back to its default without a message.
  if (problems)
    problems->push_back("preferences: \"" + std::string(key) + "\" is " + number(v) + ", not " +
                        meaning + "; the setting starts from its default");
  return false;
}

bool onOff(const char* key, bool& out, std::vector<std::string>* problems) {
  int v = 0;
  if (!wholeNumber(key, 0, 1, "0 (off) or 1 (on)", v, problems)) return false;
  out = v == 1;
  return true;
}

// Both limits are accepted: 0.5 and 1.25 are kept, while 1.3 is reported and leaves `out` as the
// caller set it.
void steering(const char* key, float& out, std::vector<std::string>* problems) {
  if (!Preferences::hasKey(key)) return;
  const float v = Preferences::getFloat(key);
  if (std::isfinite(v) && v >= SettingsPreferences::kLeastSteering &&
      v <= SettingsPreferences::kMostSteering) {
    out = v;
    return;
  }
  if (problems)
    problems->push_back("preferences: \"" + std::string(key) + "\" is " + number(v) +
                        ", not a steering between " + number(SettingsPreferences::kLeastSteering) +
                        " and " + number(SettingsPreferences::kMostSteering) +
                        "; the setting starts from its default");
}

}  // namespace

SettingsPreferences SettingsPreferences::Read(std::vector<std::string>* problems) {
  SettingsPreferences s;
  // This 0 is only a placeholder. It reaches s.quality after a successful read alone; otherwise a
  // missing key would mean battery saver instead of the default HIGH.
  int quality = 0;
  if (wholeNumber(kQuality, 0, kGraphicsQualities - 1,
                  "0 (BATTERY SAVER), 1 (BALANCED) or 2 (HIGH)", quality, problems))
    s.quality = static_cast<GraphicsQuality>(quality);
  onOff(kFullScreen, s.fullScreen, problems);
  onOff(kShowFps, s.showFps, problems);
  onOff(kReduceFlashing, s.reduceFlashing, problems);
  steering(kKeySteering, s.keySteering, problems);
  steering(kPadSteering, s.padSteering, problems);
  return s;
}

void SettingsPreferences::Write() const {
  Preferences::setInt(kQuality, static_cast<int>(quality));
  Preferences::setInt(kFullScreen, fullScreen ? 1 : 0);
  Preferences::setInt(kShowFps, showFps ? 1 : 0);
  Preferences::setInt(kReduceFlashing, reduceFlashing ? 1 : 0);
  Preferences::setFloat(kKeySteering, keySteering);
  Preferences::setFloat(kPadSteering, padSteering);
}

}  // namespace game
