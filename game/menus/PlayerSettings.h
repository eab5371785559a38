#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menus/SettingsPreferences.h"

namespace game {

class SetResolution;

// What is holding the steering: the touch screen or mouse, a key, or the gamepad.
enum class SteeringDevice { Touch, Keys, Gamepad };

// The graphics and comfort settings of the running game: read from the
// preferences when the scene is made, applied at once whenever one changes, and
// put back into the preferences when the settings panel closes. The effects ask it
// how strongly to flash and shake; with no settings in the scene they play in full.
class PlayerSettings : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSettings)
 public:
  static constexpr float kReducedFlash = 0.25f;  // share of a flash's strength left

  SettingsPreferences values;
  engine::Ref<engine::GameObject> FPSCounter;   // the frame-rate text, shown by SHOW FPS
  engine::Ref<game::SetResolution> Resolution;  // the keeper of the reduced size
  SteeringDevice steeringDevice = SteeringDevice::Touch;
  static engine::Ref<PlayerSettings> current;

  void awake() override;
  void update() override;
  void onDestroy() override;
  void fields(engine::FieldVisitor& v) override;

  void SetQuality(GraphicsQuality q);
  void SetFullScreen(bool on);
  void SetShowFps(bool on);
  void SetReduceFlashing(bool on);
  void SetKeySteering(float share);
  void SetPadSteering(float share);
  // Into the preferences; saving them is the caller's.
  void Store() const;

  // 1, or kReducedFlash when REDUCE FLASHING is on: white flashes and the turbo's flash.
  static float FlashStrength();
  // 1, or 0 when REDUCE FLASHING is on: the camera's shake.
  static float CameraShake();
  // The share of a full steer that the device holding the steering gives.
  static float SteeringShare();

 private:
  // `starting`: the scene is being made, and a command line's choices stand.
  void ApplyDisplay(bool starting);
  void ApplyCounter();
};

}  // namespace game
