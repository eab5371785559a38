#pragma once
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GameController;
class OST;

// The settings panel: the music and sound-effect sliders set their levels at
// once; a tap on the panel fades it out, stores both levels and closes it.
class SettingsText : public engine::Behaviour, public engine::PointerHandler {
  ENGINE_COMPONENT(SettingsText)
 public:
  // Images of this name keep their own transparency while the panel fades.
  static constexpr const char* kKeepsOwnAlpha = "ButtonE";

  float alpha = 0.f;  // driven by the fade animations
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::RawImage>> images;
  std::vector<engine::Ref<engine::Image>> imagestwo;
  bool faded = false;  // a close is under way
  engine::Ref<game::OST> OST;
  engine::Ref<engine::Slider> MSlider;
  engine::Ref<engine::Slider> SSlider;
  engine::Ref<engine::GameObject> Clicker;  // the settings button's tap area
  float MVol = 0.f;                         // 1 - the music slider's value, as stored
  float SVol = 0.f;                         // 1 - the sound slider's value, as stored
  engine::Ref<game::GameController> GameController;
  engine::AudioMixerPtr audioMixer;

  void start() override;
  void update() override;
  void OnPointerClick() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine LateDeactivate(float n);

 private:
  void FindSoundtrack();
};

}  // namespace game
