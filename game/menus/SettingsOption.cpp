/*
 * Connects one control of the settings panel to PlayerSettings. A tap or a slider move goes to the
 * matching setter there, and the texts are then read back from the stored values, so no copy of a
 * setting is kept here. Which kind of control the object needs, a Slider or a Button, follows from
 * choice, which must therefore be set before start runs.
 */
#include "game/menus/SettingsOption.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/PlayerSettings.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SettingsOption);

void SettingsOption::start() {
  const char* who = "SettingsOption";
  // The running settings are preferred; the lookup by name serves when current is not set.
  Settings = PlayerSettings::current;
  if (!Settings) Settings = &RequireComponent<PlayerSettings>("PlayerSettings", who);
  if (isSlider()) {
    Slider& s = RequireComponent<Slider>(gameObject(), who);
    slider_ = &s;
    s.minValue = SettingsPreferences::kLeastSteering;
    s.maxValue = SettingsPreferences::kMostSteering;
    const SettingsPreferences& v = Settings->values;
    s.setValue(choice == Choice::KeySteering ? v.keySteering : v.padSteering);
    // Listening starts after the stored share has been put on the slider, so setting up the
    // control does not call SliderMoved.
    s.onValueChanged.addListener([this](float share) { SliderMoved(share); });
  } else {
    RequireComponent<Button>(gameObject(), who).onClick.addListener([this] { Next(); });
  }
  // Fills the texts at once, so they do not show their scene contents until the next update.
  update();
}

// Reading the values again on every update also catches changes made elsewhere, such as F11
// switching full screen while the panel is open.
void SettingsOption::update() {
  if (Text* t = valueText.get()) t->text = Shown();
  if (Text* t = detailText.get()) t->text = Detail();
}

void SettingsOption::SliderMoved(float share) {
  PlayerSettings* s = Settings.get();
  if (!s) return;
  if (choice == Choice::KeySteering) s->SetKeySteering(share);
  if (choice == Choice::PadSteering) s->SetPadSteering(share);
}

void SettingsOption::Next() {
  PlayerSettings* s = Settings.get();
  if (!s) return;
  const SettingsPreferences& v = s->values;
  switch (choice) {
    case Choice::Quality:
      // The remainder wraps the step: HIGH (2) becomes 3 % 3 = 0, which is BATTERY SAVER.
      s->SetQuality(
          static_cast<GraphicsQuality>((static_cast<int>(v.quality) + 1) % kGraphicsQualities));
      break;
    case Choice::FullScreen:
      s->SetFullScreen(!v.fullScreen);
      break;
    case Choice::ShowFps:
      s->SetShowFps(!v.showFps);
      break;
    case Choice::ReduceFlashing:
      s->SetReduceFlashing(!v.reduceFlashing);
      break;
    case Choice::KeySteering:
    case Choice::PadSteering:
      break;  // sliders
  }
  // The new value shows right after the tap instead of on the next update.
  update();
}

std::string SettingsOption::Shown() const {
  const PlayerSettings* s = Settings.get();
  if (!s) return "";
  const SettingsPreferences& v = s->values;
  const auto onOff = [](bool on) { return std::string(on ? "ON" : "OFF"); };
  switch (choice) {
    case Choice::Quality:
      return QualityName(v.quality);
    case Choice::FullScreen:
      return onOff(v.fullScreen);
    case Choice::ShowFps:
      return onOff(v.showFps);
    case Choice::ReduceFlashing:
      return onOff(v.reduceFlashing);
    case Choice::KeySteering:
      // A share is shown as a whole percentage: 0.5 reads "50%" and 1.25 reads "125%".
      return std::to_string(Mathf::RoundToInt(100.f * v.keySteering)) + "%";
    case Choice::PadSteering:
      return std::to_string(Mathf::RoundToInt(100.f * v.padSteering)) + "%";
  }
  return "";
}

std::string SettingsOption::Detail() const {
  const PlayerSettings* s = Settings.get();
  // Only the quality choice has an explanation; for the others the empty string clears detailText.
  if (!s || choice != Choice::Quality) return "";
  switch (s->values.quality) {
    case GraphicsQuality::BatterySaver:
      return "30 frames a second, a smaller picture scaled up";
    case GraphicsQuality::Balanced:
      return "up to 60 frames a second, the picture sized to hold them";
    case GraphicsQuality::High:
      return "soft shadows, as many frames as the display shows";
  }
  return "";
}

}  // namespace game
