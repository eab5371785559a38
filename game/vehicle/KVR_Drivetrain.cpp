/*
 * Drives a car from its input fields: each physics step measures speed and revs, then sets
 * steering angle, motor torque and brake torque on the wheel colliders. start() validates the
 * wheel records that the later steps index and divide by. Per frame, update() maintains the speed
 * limit and, for cars on the player layer, the turbo, which reaches the physics step through
 * extraTorque and actualmaximumspeed. Speed, revs and turbo state are also read by the camera, the
 * engine sounds and the dashboard.
 */
#include "game/vehicle/KVR_Drivetrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Wheel.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Drivetrain);

using engine::Mathf::Lerp;

namespace {

float limitPedal(float v) {
  if (!(v > 0.f)) return 0.f;  // negative, zero or not a number
  return v > 1.f ? 1.f : v;
}

// The multiplier as the HUD shows it: up to seven significant digits, no trailing zeros.
std::string generalNumber(float v) {
  char buf[32];
  // Seven digits hide the float error: a stored 1.10000002 prints as 1.1.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace

float KVR_Drivetrain::processedGas() const {
  return limitPedal(inputGas);
}
float KVR_Drivetrain::processedBrake() const {
  return limitPedal(inputBrake);
}

void KVR_Drivetrain::fields(engine::FieldVisitor& v) {
  v.field("inputGas", inputGas);
  v.field("inputBrake", inputBrake);
  v.field("inputSteering", inputSteering);
  v.field("inputSteerdamp", inputSteerdamp);
  v.field("inputHandbrake", inputHandbrake);
  v.field("inputTurbo", inputTurbo);
  v.field("speed", speed);
  v.field("engineRPM", engineRPM);
  v.field("minimumEngineRPM", minimumEngineRPM);
  v.field("maximumEngineRPM", maximumEngineRPM);
  v.field("engineTorque", engineTorque);
  v.field("brakeTorque", brakeTorque);
  v.field("maximumSpeed", maximumSpeed);
  v.field("actualmaximumspeed", actualmaximumspeed);
  v.field("finalDriveRatio", finalDriveRatio);
  v.field("highSpeedSteerAngle", highSpeedSteerAngle);
  v.field("wVelocity", wVelocity);
  v.field("extraTorque", extraTorque);
  v.field("turboIsOn", turboIsOn);
  v.field("handbrakeSideGrip", handbrakeSideGrip);
  v.field("turbocount", turbocount);
  v.field("elapsed", elapsed);
}

void KVR_Drivetrain::start() {
  const std::string who = "KVR_Drivetrain on '" + gameObject().name() + "'";
  rigid = &engine::RequireComponent<engine::Rigidbody>(gameObject(), who);
  // The traction and brake counts divide the torques: a car without them cannot drive.
  int traction = 0, brakes = 0;
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!physicsWheel(wheels[i]))
      throw engine::SceneFault(who + ": wheel record " + std::to_string(i) +
                               " has no KVR_Wheel with a WheelCollider");
    traction += wheels[i].isTraction;
    brakes += wheels[i].isBrake;
  }
  // Engine() reads the first two wheels without a bounds check, which is why two are required.
  if (wheels.size() < 2 || traction < 1 || brakes < 1)
    throw engine::SceneFault(who +
                             ": needs at least two wheels, one with isTraction and one "
                             "with isBrake");
  if (!COM) throw engine::SceneFault(who + ": COM is not set");
  sideStiffness_.clear();
  // Runs after the loop above has proved that each wheel has a collider, as the pointer is not
  // checked here. Entries keep the order of wheels, so ApplyBrake() can use the same index for
  // both.
  for (const KVR_Wheels& w : wheels)
    sideStiffness_.push_back(physicsWheel(w)->sidewaysFriction.stiffness);
  rigid->maxAngularVelocity = 6.f;
  // The local position is used as it stands, so COM has to be placed relative to the body's own
  // origin.
  rigid->setCenterOfMass(COM->transform().localPosition());
  ScoreKeeperObj = &engine::RequireObject("ScoreKeeper", who);
  ScoreKeeping = &engine::RequireComponent<game::ScoreKeeping>(*ScoreKeeperObj, who);
  GameController = &engine::RequireObject("GameController", who);
  GameControllerScript = &engine::RequireComponent<game::GameController>(*GameController, who);
}

// Returns null when either the KVR_Wheel or its collider is gone; start() rules this out once, and
// the per-step callers check again.
engine::WheelCollider* KVR_Drivetrain::physicsWheel(const KVR_Wheels& w) const {
  KVR_Wheel* wheel = w.wheelCollider.get();
  return wheel ? wheel->wheelCollider() : nullptr;
}

float KVR_Drivetrain::roadSpeed(const KVR_Wheels& w) const {
  KVR_Wheel* wheel = w.wheelCollider.get();
  return wheel ? wheel->wheelRPMToSpeed : 0.f;
}

void KVR_Drivetrain::fixedUpdate() {
  if (!rigid) {
    setEnabled(false);
    return;
  }
  // Only the player's car eases its limit (each frame); every other car drives under
  // its current top speed from its very first step, before any frame has run.
  if (gameObject().layer() != layers::kPlayerCar) actualmaximumspeed = maximumSpeed;
  // Engine() goes first because the steering and traction steps use the speed it stores.
  Engine();
  ApplySteering();
  ApplyTraction();
  ApplyBrake();
}

void KVR_Drivetrain::Engine() {
  // Converts m/s to km/h. As the length of the velocity it has no sign, so reversing, sliding and
  // falling count as well.
  speed = glm::length(rigid->velocity()) * 3.6f;
  const float m = (roadSpeed(wheels[0]) + roadSpeed(wheels[1])) / 2.f;
  // There are no gears: the revs follow the mean road speed of the first two wheels. A mean of 100
  // with a maximumSpeed of 200 lies halfway between minimum and maximum RPM.
  engineRPM = Lerp(minimumEngineRPM, maximumEngineRPM, m / maximumSpeed);
}

void KVR_Drivetrain::ApplySteering() {
  // Despite its name, highSpeedSteerAngle is a speed in km/h. At half that speed the factor is
  // 0.625, and at that speed 0.25, so a 30 degree lock shrinks to 7.5.
  const float narrowing = Lerp(1.f, 0.25f, speed / highSpeedSteerAngle);
  for (const KVR_Wheels& w : wheels)
    if (w.isSteering)
      if (engine::WheelCollider* wc = physicsWheel(w))
        wc->steerAngle = w.steeringAngle * inputSteering * narrowing;
}

void KVR_Drivetrain::ApplyTraction() {
  int n = 0;
  for (const KVR_Wheels& w : wheels) n += w.isTraction;
  if (n == 0) return;
  // The total is shared by the driven wheels: 1000 torque, ratio 3 and half throttle over two
  // wheels give 750 each. extraTorque is added outside the pedal term, so the turbo pushes even
  // with no throttle.
  const float torque = (extraTorque + engineTorque * finalDriveRatio * processedGas()) / n;
  for (const KVR_Wheels& w : wheels) {
    if (!w.isTraction) continue;
    engine::WheelCollider* wc = physicsWheel(w);
    if (!wc) continue;
    // The limiter cuts the drive outright; the car coasts until it is below again.
    const bool atLimit = speed >= actualmaximumspeed || roadSpeed(w) >= actualmaximumspeed;
    wc->motorTorque = atLimit ? 0.f : torque;
  }
}

void KVR_Drivetrain::ApplyBrake() {
  int n = 0;
  for (const KVR_Wheels& w : wheels) n += w.isBrake;
  // Leaves before the handbrake is handled too, so a car needs an isBrake wheel for either brake
  // to work.
  if (n == 0) return;
  const float brake = processedBrake();
  // A handbraked tyre slides: it keeps less of its sideways grip the harder the pull.
  const float sideGrip = Lerp(1.f, std::min(1.f, std::max(0.f, handbrakeSideGrip)), inputHandbrake);
  for (size_t i = 0; i < wheels.size(); ++i) {
    const KVR_Wheels& w = wheels[i];
    engine::WheelCollider* wc = physicsWheel(w);
    if (!wc) continue;
    // Scaled from the value recorded at start, not from the current one, so the cut does not
    // compound and releasing the handbrake restores full grip. A handbrakeSideGrip of 0.4 at half
    // pull leaves a factor of 0.7.
    if (w.isHandbrake && i < sideStiffness_.size())
      wc->sidewaysFriction.stiffness = sideStiffness_[i] * sideGrip;
    // On a wheel with both brakes the torques add up, the handbrake being five times as strong:
    // with brakeTorque 1000 and four braked wheels, a full pedal gives 250 per wheel, a full
    // handbrake 1250, and both 1500.
    if (w.isBrake && w.isHandbrake) {
      wc->brakeTorque = (brakeTorque * brake + brakeTorque * 5.f * inputHandbrake) / n;
    } else if (w.isBrake) {
      wc->brakeTorque = brakeTorque * brake / n;
    } else if (w.isHandbrake) {
      // Reads back last step's torque: a held handbrake settles over a few steps.
      wc->brakeTorque = inputHandbrake * (wc->brakeTorque + brakeTorque * 5.f) / n;
    }
  }
}

void KVR_Drivetrain::update() {
  if (gameObject().layer() == layers::kPlayerCar)
    PlayerCarDrive();
  else
    actualmaximumspeed = maximumSpeed;
}

void KVR_Drivetrain::PlayerCarDrive() {
  if (!ScoreKeeping || !GameControllerScript) {
    setEnabled(false);
    return;
  }
  // Firing needs a full press, a stored turbo and a counter of at least 6. The counter restarts at
  // 0 and the turbo ends at 5, so at least one more tick must pass before the next.
  if (inputTurbo == 1.f && ScoreKeeping->turboAmount >= 1 && turbocount >= 6) {
    ScoreKeeping->turboAmount -= 1;
    ScoreKeeping->TurboRecount();
    GameControllerScript->TurboAnims();
    turboIsOn = true;
    turbocount = 0;
  }
  if (turboIsOn) {
    extraTorque = 100000.f;
    actualmaximumspeed = 450.f;
  } else {
    // After a turbo the limit is smoothed down to maximumSpeed instead of dropping at once, which
    // would cut the drive abruptly.
    actualmaximumspeed =
        engine::Mathf::SmoothDamp(actualmaximumspeed, maximumSpeed, wVelocity, 0.1f);
    extraTorque = 0.f;
  }
  if (engine::Mathf::Tick(elapsed, engine::Time::deltaTime())) turbocount += 1;
  // This comes after the torque was set, so extraTorque is cleared on the next frame.
  if (turbocount >= 5 && turboIsOn) {
    turboIsOn = false;
    ScoreKeeping->TurbosUsed += 1;
    // Adds 0.1 and rounds to whole tenths so that repeated turbos do not build up float error: 1.1
    // becomes 1.2 * 10 = 12 steps, then 1.2.
    const int steps = engine::Mathf::RoundToInt((ScoreKeeping->ScoreMultiplier + 0.1f) * 10.f);
    ScoreKeeping->ScoreMultiplier = static_cast<float>(steps) * 0.1f;
    GameControllerScript->CentralTextAPop(
        "SCORE MULTIPLIER: " + generalNumber(ScoreKeeping->ScoreMultiplier) + "x", 2);
  }
}

}  // namespace game
