#include "game/flow/ScreenHalfControl.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/menus/PlayerSettings.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/Button3Mesh.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(Button1);
ENGINE_REGISTER_COMPONENT(Button2);

void ScreenHalfControl::start() {
  const std::string who = typeName();
  GameObject& controller = RequireObject("GameController", who);
  GameControllerScript = &RequireComponent<game::GameController>(controller, who);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", who);
  selectsound = &RequireComponent<AudioSource>("CameraShutter", who);
  Animator = &RequireComponent<engine::Animator>(controller, who);
  carTap = FindObjectOfType<game::Button3Mesh>();
}

void ScreenHalfControl::update() {
  game::GameController* gc = GameControllerScript.get();
  if (!clicked || !gc) return;
  // A press on the car is the car's (a turbo, or the start): it neither steers nor
  // picks another car, whichever of the two sees it first.
  if (carTap && carTap->TakesThisPress()) {
    clicked = false;
    return;
  }
  if (gc->turbo == 1.f) return;  // while a turbo is asked for, a press waits
  if (gc->MainGameState == states::kInMenu) selectCar();
  if (gc->MainGameState == states::kPlaying) steer();
  clicked = false;
}

void ScreenHalfControl::selectCar() {
  game::GameController& gc = *GameControllerScript;
  const int n = ScoreKeeping ? ScoreKeeping->unlockedCars : 0;
  if (!rightHalf_) {
    if (gc.selectedCar <= 0) {
      gc.selectedCar = n - 1;
      unlockHint();
    } else {
      gc.selectedCar -= 1;
    }
  } else {
    if (gc.selectedCar < n - 1) {
      gc.selectedCar += 1;
    } else {
      gc.selectedCar = 0;
      unlockHint();
    }
  }
  if (Animator) Animator->Play("screenflashmild", -1, 0.01f);
  gc.SpawnTheCar(gc.selectedCar);
  if (AudioSource* shutter = selectsound.get()) {
    shutter->pitch = Random::range(0.8f, 1.2f);
    shutter->panStereo = Random::range(-0.3f, 0.3f);
    shutter->volume = 1.f;
    shutter->play();
  }
}

void ScreenHalfControl::unlockHint() {
  game::GameController& gc = *GameControllerScript;
  if (gc.warningOut) return;
  const int n = ScoreKeeping ? ScoreKeeping->unlockedCars : 0;
  if (n <= 17) gc.CentralTextAPop("COLLECT MORE NEON CASSETTES TO UNLOCK MORE CARS!", 1);
  gc.startRoutine(gc.WarningTimer());
}

void ScreenHalfControl::steer() {
  game::GameController& gc = *GameControllerScript;
  const float now = Time::time();
  const bool doubleTap = now < lastClick + 0.3f;
  if (!doubleTap) lastClick = now;
  // Steering and the handbrake last while the finger is down, and the controller
  // ends them on the release. A press let go of before it could act (it waited on
  // a turbo, or came and went within one frame) still counts as a tap, but
  // holds nothing: set now, nobody would release it.
  if (!Input::pointerHeld()) return;
  gc.steering = (rightHalf_ ? 1.2f : -1.2f) * PlayerSettings::SteeringShare();
  if (doubleTap) gc.HandbrakeInit();
}

}  // namespace game
