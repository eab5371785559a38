#include "game/menus/PlayerSettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "game/menus/FPSTarget.h"
#include "game/menus/SetResolution.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(PlayerSettings);

Ref<PlayerSettings> PlayerSettings::current;

namespace {
constexpr int kBalancedFrameRate = 60;  // frames per second
}

void PlayerSettings::fields(FieldVisitor& v) {
  int quality = static_cast<int>(values.quality);
  v.field("quality", quality);
  values.quality = static_cast<GraphicsQuality>(std::clamp(quality, 0, kGraphicsQualities - 1));
  v.field("fullScreen", values.fullScreen);
  v.field("showFps", values.showFps);
  v.field("reduceFlashing", values.reduceFlashing);
  v.field("keySteering", values.keySteering);
  v.field("padSteering", values.padSteering);
}

void PlayerSettings::awake() {
  current = this;
  std::vector<std::string> problems;
  values = SettingsPreferences::Read(&problems);
  for (const std::string& p : problems) Log::warning(p);
  // The window's own choice (a command line, F11) stands until the player picks one.
  if (values.fullScreen) Screen::setFullScreen(true);
  ApplyDisplay(/*starting=*/true);
  ApplyCounter();
}

void PlayerSettings::onDestroy() {
  if (current.get() == this) current.reset();
}

void PlayerSettings::update() {
  // F11 and Alt+Enter change the window's mode too; the setting follows them.
  values.fullScreen = Screen::fullScreen();
}

void PlayerSettings::ApplyDisplay(bool starting) {
  switch (values.quality) {
    case GraphicsQuality::BatterySaver: {
      // The program's one keeper; a reloaded scene's copy is on its way out.
      if (!Resolution) Resolution = SetResolution::instance;
      if (!Resolution)
        Resolution = &RequireComponent<SetResolution>("Resolution", "PlayerSettings");
      FPSTarget::Apply(*Resolution);
      break;
    }
    case GraphicsQuality::Balanced:
      // The scene's size gives way, down to the battery saver's, to hold 60 frames.
      Screen::setVSyncCount(1);
      Screen::setTargetFrameRate(kBalancedFrameRate);
      RenderScale::setDynamic(kBalancedFrameRate, 1.f / SetResolution::kDivisor);
      break;
    case GraphicsQuality::High:
      Screen::setVSyncCount(1);
      Screen::setTargetFrameRate(-1);
      // Full size is where a run starts anyway; a scale the command line asked for stands.
      if (!starting) RenderScale::setScale(1.f);
      break;
  }
  // A scene that casts no shadow keeps none.
  if (Light* sun = scene().extension<RenderSettings>().sun.get())
    if (sun->shadows != LightShadows::None)
      sun->shadows =
          values.quality == GraphicsQuality::High ? LightShadows::Soft : LightShadows::Hard;
}

void PlayerSettings::ApplyCounter() {
  if (GameObject* counter = FPSCounter.get()) counter->setActive(values.showFps);
}

void PlayerSettings::SetQuality(GraphicsQuality q) {
  values.quality = q;
  ApplyDisplay(/*starting=*/false);
}

void PlayerSettings::SetFullScreen(bool on) {
  values.fullScreen = on;
  Screen::setFullScreen(on);
}

void PlayerSettings::SetShowFps(bool on) {
  values.showFps = on;
  ApplyCounter();
}

void PlayerSettings::SetReduceFlashing(bool on) {
  values.reduceFlashing = on;
}

void PlayerSettings::SetKeySteering(float share) {
  values.keySteering =
      std::clamp(share, SettingsPreferences::kLeastSteering, SettingsPreferences::kMostSteering);
}

void PlayerSettings::SetPadSteering(float share) {
  values.padSteering =
      std::clamp(share, SettingsPreferences::kLeastSteering, SettingsPreferences::kMostSteering);
}

void PlayerSettings::Store() const {
  values.Write();
}

float PlayerSettings::FlashStrength() {
  const PlayerSettings* s = current.get();
  return s && s->values.reduceFlashing ? kReducedFlash : 1.f;
}

float PlayerSettings::CameraShake() {
  const PlayerSettings* s = current.get();
  return s && s->values.reduceFlashing ? 0.f : 1.f;
}

float PlayerSettings::SteeringShare() {
  const PlayerSettings* s = current.get();
  if (!s) return 1.f;
  switch (s->steeringDevice) {
    case SteeringDevice::Keys:
      return s->values.keySteering;
    case SteeringDevice::Gamepad:
      return s->values.padSteering;
    case SteeringDevice::Touch:
      break;
  }
  return 1.f;
}

}  // namespace game
