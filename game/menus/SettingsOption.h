#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class PlayerSettings;

// One graphics or comfort control of the settings panel. A choice is a button
// that steps to the next value on each tap; a steering share is a slider. Either
// applies its value at once and shows it on `valueText`.
class SettingsOption : public engine::Behaviour {
  ENGINE_COMPONENT(SettingsOption)
 public:
  enum class Choice { Quality, FullScreen, ShowFps, ReduceFlashing, KeySteering, PadSteering };

  Choice choice = Choice::Quality;
  engine::Ref<engine::Text> valueText;   // shows the current value
  engine::Ref<engine::Text> detailText;  // what the value means, where there is room for it
  engine::Ref<game::PlayerSettings> Settings;

  void start() override;
  void update() override;

  // Steps a choice on to its next value (a button's tap).
  void Next();
  // What `valueText` and `detailText` show now.
  std::string Shown() const;
  std::string Detail() const;

 private:
  bool isSlider() const { return choice == Choice::KeySteering || choice == Choice::PadSteering; }
  void SliderMoved(float share);

  engine::Ref<engine::Slider> slider_;
};

}  // namespace game
