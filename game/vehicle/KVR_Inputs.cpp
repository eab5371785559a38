/*
 * Feeds the car's KVR_Drivetrain once a frame from the fields of the game controller. start()
 * looks up both and the camera animator; update() picks throttle and smoothing time by game state,
 * eases the steering, turns a turbo request in the menu into the start of the intro, then copies
 * the results over. Outside the playing and intro states nothing is copied, so the drivetrain
 * keeps the inputs it last got.
 */
#include "game/vehicle/KVR_Inputs.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "game/audio/AmbientSound.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Inputs);

void KVR_Inputs::fields(FieldVisitor& v) {
  v.field("gas", gas);
  v.field("handbrake", handbrake);
  v.field("steering", steering);
  v.field("turbo", turbo);
  v.field("steerdamp", steerdamp);
  v.field("timeRef", timeRef);
}

void KVR_Inputs::start() {
  drivetrain = gameObject().getComponent<KVR_Drivetrain>();
  GameControllerScript = &RequireComponent<GameController>("GameController", "KVR_Inputs");
  CameraAnim = &RequireComponent<Animator>("CarCamera", "KVR_Inputs");
  gas = 0.f;
}

void KVR_Inputs::update() {
  KVR_Drivetrain* drive = drivetrain.get();
  GameController* gc = GameControllerScript.get();
  if (!drive || !gc) {
    setEnabled(false);
    return;
  }
  // A reference, not a copy: once the menu branch below changes MainGameState, the last test of
  // this method sees the intro and feeds the drivetrain in the same frame, with gas still 0.
  const std::string& state = gc->MainGameState;
  if (state == states::kInMenu)
    gas = 0.f;
  else if (state == states::kPlaying || state == states::kIntroAnim)
    gas = 1.f;

  // A controller steering of 0.75 gives a target of 0.5; outside play the target is straight
  // ahead.
  steerdamp = state == states::kPlaying ? gc->steering / 1.5f : 0.f;
  turbo = gc->turbo;
  handbrake = gc->handbrake;
  timeRef = state == states::kPlaying ? 0.006f : 0.025f;
  smoothedSteering_ = Mathf::SmoothDamp(smoothedSteering_, steerdamp, sVelocity, timeRef);
  steering = smoothedSteering_ + gc->introSteerDamp;

  if (turbo == 1.f && gc->MainGameState == states::kInMenu) {
    gc->MainGameState = states::kIntroAnim;
    if (gc->AmbientSound) gc->AmbientSound->DestroyMe();
    if (CameraAnim) CameraAnim->Play("gamestartcamera", -1, 0.f);
    if (GameObject* selectors = Find("Selectors")) Destroy(selectors);
  }
  // Comes after the smoothing so that a turbo frame is fed straight steering, without even the
  // intro offset.
  if (turbo == 1.f) {
    steerdamp = 0.f;
    steering = 0.f;
    smoothedSteering_ = 0.f;
  }
  if (state == states::kPlaying || state == states::kIntroAnim) {
    drive->inputGas = gas;
    drive->inputHandbrake = handbrake;
    drive->inputSteering = steering;
    drive->inputSteerdamp = steerdamp;
    drive->inputTurbo = turbo;
  }
}

}  // namespace game
