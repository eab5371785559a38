#pragma once
#include <string>
#include <vector>

#include "game/menus/GraphicsQuality.h"

namespace game {

// The graphics and comfort settings as the preferences keep them. Each value has
// its own key, so a value that cannot be used costs only itself: it reads as its
// default, the reason is reported, and the file keeps it until the player's next
// change of settings writes a good value in its place.
struct SettingsPreferences {
  // The keys in the preferences file.
  static constexpr const char* kQuality = "quality";        // 0 battery saver, 1 balanced, 2 high
  static constexpr const char* kFullScreen = "fullscreen";  // 0 or 1
  static constexpr const char* kShowFps = "showfps";        // 0 or 1
  static constexpr const char* kReduceFlashing = "reduceflashing";  // 0 or 1
  static constexpr const char* kKeySteering = "keysteering";        // times the full steer
  static constexpr const char* kPadSteering = "padsteering";        // times the full steer

  // How far a held key or the gamepad steers, as a share of a held screen half.
  static constexpr float kLeastSteering = 0.5f;
  static constexpr float kMostSteering = 1.25f;

  GraphicsQuality quality = GraphicsQuality::High;  // the look the game was made with
  bool fullScreen = false;
  bool showFps = false;
  bool reduceFlashing = false;
  float keySteering = 1.f;
  float padSteering = 1.f;

  // Reads the stored settings; every stored value that is out of its range or of
  // the wrong kind is named in `problems` (one line each) and reads as its default.
  static SettingsPreferences Read(std::vector<std::string>* problems = nullptr);
  // Puts the settings into the preferences (saving is the caller's).
  void Write() const;

  bool operator==(const SettingsPreferences&) const = default;
};

}  // namespace game
