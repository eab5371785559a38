/*
 * Places and aims the chase camera every frame by smoothing toward named anchor objects, then sets
 * the field of view and adds roll and wiggle. start() resolves the anchors and seeds the smoothed
 * values; lateUpdate() does the rest in a fixed order: targets, smoothing, position, aim, lens,
 * and extra rotation last. The start sequence is blended in through two animated weights, so the
 * chase computation runs during it as well. Each smoothed value has its own velocity member, which
 * must persist between frames.
 */
#include "game/vehicle/KVR_Camera.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/menus/PlayerSettings.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Camera);

void KVR_Camera::fields(FieldVisitor& v) {
  v.field("distance", distance);
  v.field("fov", fov);
  v.field("fovextra", fovextra);
  v.field("fovdampened", fovdampened);
  v.field("lookAtVector", lookAtVector);
  v.field("camVector", camVector);
  v.field("currentRotationAngleZ", currentRotationAngleZ);
  v.field("WiggleSpeed", WiggleSpeed);
  v.field("WiggleAmp", WiggleAmp);
  v.field("WiggleDamp", WiggleDamp);
  v.field("camStartAnim", camStartAnim);
  v.field("camStartAnimIntro", camStartAnimIntro);
  v.field("extraWiggle", extraWiggle);
  v.field("timer", timer);
  v.field("actualfov", actualfov);
  v.field("wheretobe", wheretobe);
  v.field("wheretolook", wheretolook);
}

void KVR_Camera::start() {
  const char* who = "KVR_Camera";
  if (!MainCar) MainCar = Find("MainCar");
  LeftLook = &RequireObject("LeftLook", who);
  RightLook = &RequireObject("RightLook", who);
  MidLook = &RequireObject("MidLook", who);
  MainCam = &RequireObject("MainCam", who);
  LeftTurnCam = &RequireObject("LeftTurnCam", who);
  RightTurnCam = &RequireObject("RightTurnCam", who);
  StartCam = &RequireObject("StartCam", who);
  StartCamIntro = &RequireObject("StartCamIntro", who);
  StartLook = &RequireObject("StartLook", who);
  CrashCam = &RequireObject("CrashCam", who);
  CrashLook = &RequireObject("CrashLook", who);
  TurboCam = &RequireObject("TurboCam", who);
  Cam = &RequireComponent<Camera>(gameObject(), who);
  CameraAnim = &RequireComponent<Animator>(gameObject(), who);
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  // These assignments replace whatever the same fields held before start().
  fov = 15.f;
  fovdampened = 15.f;
  lookAtVector = Vec3(0.f, lookAtHeight, 0.f);
  steerVector = Vec3(0.f, lookAtHeight, 0.f);
  WiggleSpeed = 0.5f;
  WiggleAmp = 0.3f;
  CameraAnim->Play("menustartcam", -1, 0.f);
}

void KVR_Camera::lateUpdate() {
  if (!playerCar) return;
  // Without a drivetrain the camera still runs, treating the car as standing still with no input.
  const KVR_Drivetrain* drive = drivetrain.get();
  const float speed = drive ? drive->speed : 0.f;
  const float steeringIn = drive ? drive->inputSteering : 0.f;
  const float steerdamp = drive ? drive->inputSteerdamp : 0.f;
  const float handbrakeIn = drive ? drive->inputHandbrake : 0.f;
  const bool turboOn = drive && drive->turboIsOn;
  GameController* gc = GameControllerScript.get();
  const float timeControl = gc ? gc->TimeControl : 1.f;

  // Bank only while the handbrake is pulled.
  const float bankTarget = Mathf::Clamp(steeringIn * 15.f * handbrakeIn * 5.f, -25.f, 25.f);
  // Steering 0.2 with the handbrake fully pulled gives a target of 0.2 * 15 * 5 = 15 degrees;
  // steering 0.5 would give 37.5 and is held at 25. Only half of the smoothed angle is applied as
  // roll further down.
  currentRotationAngleZ =
      Mathf::SmoothDampAngle(currentRotationAngleZ, bankTarget, xVelocity, 0.75f);

  // Game over only swaps the target anchors; the smoothing below then glides the camera to the
  // crash view instead of cutting.
  const bool over = gc && gc->MainGameState == states::kGameOver;
  GameObject& camAnchor = over ? *CrashCam : *MainCam;
  GameObject& lookAnchor = over ? *CrashLook : *MidLook;
  const Vec3 C = camAnchor.transform().position();
  const Vec3 L = lookAnchor.transform().position();
  steerVectorCam = C;
  steerVector = L;

  // Only the sign of the steering matters here. Each difference is later subtracted from its
  // smoothed anchor, so in a lasting turn the camera settles on the turn anchor itself: C - (C -
  // turn) = turn.
  if (steerdamp < 0.f) {
    lookDiff = L - LeftLook->transform().position();
    camDiff = C - LeftTurnCam->transform().position();
  } else if (steerdamp > 0.f) {
    lookDiff = L - RightLook->transform().position();
    camDiff = C - RightTurnCam->transform().position();
  } else {
    lookDiff = Vec3(0.f);
    camDiff = Vec3(0.f);
  }

  lookAtVector = Mathf::SmoothDamp(lookAtVector, L, uVelocity, 0.08f);
  camVector = Mathf::SmoothDamp(camVector, C, rVelocity, 0.09f);
  lookDiffDamp = Mathf::SmoothDamp(lookDiffDamp, lookDiff, mVelocity, 0.9f);
  // The sideways camera offset has the longest smoothing time, so the aim swings into a turn well
  // before the camera has moved across.
  camDiffDamp = Mathf::SmoothDamp(camDiffDamp, camDiff, nVelocity, 1.9f);

  // The height offset grows by 1 for every 60 km/h: -5 at standstill, -3 at 120 and 0 at 300.
  const Vec3 P = camVector - camDiffDamp + Vec3(0.f, speed / 60.f - 5.f, 0.f);
  wheretobe = Mathf::Lerp(StartCam->transform().position(), P, camStartAnim);
  // The two weights nest: at camStartAnimIntro 0 the camera sits at the intro point whatever
  // camStartAnim is, and at 1 the blend from StartCam to the chase position applies in full.
  wheretobeExtra = Mathf::Lerp(StartCamIntro->transform().position(), wheretobe, camStartAnimIntro);
  wheretolook = Mathf::Lerp(StartLook->transform().position(), lookAtVector - lookDiffDamp,
                            camStartAnim);
  transform().setPosition(wheretobeExtra);
  // Must follow setPosition(), since the aim depends on where the camera stands. It also rebuilds
  // the rotation each frame, which keeps the roll and wiggle added below from piling up.
  transform().lookAt(wheretolook, kVecUp);

  // With fovextra 0 this is 25 degrees at 200 km/h and 8 at standstill (8.33 rounded). The cap of
  // 29 on the smoothed value also keeps the (29 - fovdampened) pitch term below from going
  // negative.
  fov = Mathf::Round(25.f - 0.5f * fovextra + (speed - 200.f) / 12.f);
  fovdampened = std::min(Mathf::SmoothDamp(fovdampened, fov, zVelocity, 0.45f), 29.f);
  actualfov = camStartAnim < 1.f ? Mathf::Lerp(65.f, fovdampened, camStartAnim) : fovdampened;
  // Slow motion narrows the view: a TimeControl of 0.5 takes off 2 degrees.
  if (Cam) Cam->fieldOfView = actualfov - 4.f * (1.f - timeControl);

  if (turboOn) WiggleSpeed = 7.f;
  else if (speed > 200.f) WiggleSpeed = 3.5f;
  else if (speed > 100.f) WiggleSpeed = 2.f;
  else WiggleSpeed = 0.85f;
  WiggleDamp = Mathf::SmoothDamp(WiggleDamp, WiggleSpeed + 10.f * extraWiggle, wigVelocity, 0.45f);
  // The smoothed rate is accumulated into a phase, so a change of rate speeds the wiggle up or
  // slows it down without a jump in the sines.
  timer += Time::smoothDeltaTime() * WiggleDamp;

  const float wiggle = WiggleAmp * PlayerSettings::CameraShake();
  Vec3 e = transform().localEulerAngles();
  transform().setLocalRotation(QuatMath::Euler(e.x, e.y, e.z + 0.5f * currentRotationAngleZ));
  e = transform().localEulerAngles();
  // A narrower view pitches the camera further: at fovdampened 19 the term is (29 - 19) / 5 = 2
  // degrees. The three sines run at different rates so that the axes do not swing in step.
  transform().setLocalEulerAngles(
      Vec3(e.x + fovextra + 0.5f * (1.f - timeControl) + (29.f - fovdampened) / 5.f +
               std::sin(0.8f * timer) * wiggle / 1.65f,
           e.y + std::sin(timer) * wiggle / 1.15f,
           e.z + std::sin(1.2f * timer) * wiggle / 1.35f));
}

}  // namespace game
