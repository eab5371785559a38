/*
 * Drives a traffic car through the pedals and steering of its drivetrain. The trigger callbacks
 * keep two lists, posts and vehicles within the sensor, and sort them so that the nearest comes
 * first; from these come the target position, the vehicle to follow and the braking threshold.
 * Decide turns that state into gas, brake and steering at a fixed interval. The lists hold
 * references whose objects may disappear, so they are checked before use.
 */
#include "game/traffic/AICar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(AICar);

namespace {

const char* kWho = "AICar";

// Left squared to spare the root; whatever is compared with it must be in square metres too.
float squaredDistance(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d);
}

// The car a body collider belongs to: the body sits on a child named "AICar".
GameObject* carOfBody(GameObject& o) {
  if (o.name() != names::kTrafficCarBody) return nullptr;
  Transform* parent = o.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void AICar::fields(FieldVisitor& v) {
  v.field("NextWaypoint", NextWaypoint);
  v.field("extraRange", extraRange);
  v.field("steerVelocity", steerVelocity);
  v.field("steerDamp", steerDamp);
  v.field("breakingDistance", breakingDistance);
  v.field("maxBreakingDistance", maxBreakingDistance);
  v.field("elTime", elTime);
}

void AICar::start() {
  drivetrain = &RequireComponent<KVR_Drivetrain>(gameObject(), kWho);
  GameControllerScript = &RequireComponent<GameController>("GameController", kWho);
  drivetrain->inputGas = 0.f;
  drivetrain->inputBrake = 0.f;
  drivetrain->inputHandbrake = 0.f;
  engineAudio = gameObject().getComponent<AudioSource>();
  for (const char* fast : tags::kFastLanes)
    if (gameObject().compareTag(fast)) extraRange = 15.f;
  // Adds to the drivetrain's own limit, so it must happen once per car: an ordinary lane changes
  // it by -5 to 5 km/h, a fast lane by 10 to 20.
  drivetrain->maximumSpeed += Random::range(-5.f, 5.f) + extraRange;
}

void AICar::onDestroy() {
  Trace::write({{"type", "traffic"}, {"event", "removed"}, {"car", gameObject().name()}});
}

void AICar::update() {
  if (AudioSource* sound = engineAudio.get()) sound->volume = 0.2f;
  elTime += Time::deltaTime();
  if (elTime < kDecisionInterval) return;
  // Keeps the part beyond the interval, so the rhythm doesn't drift: 0.13 s leaves 0.03 s. A long
  // frame of 0.35 s still brings one decision, not three.
  elTime = std::fmod(elTime, kDecisionInterval);
  Decide();
}

void AICar::Decide() {
  KVR_Drivetrain* drive = drivetrain.get();
  GameController* gc = GameControllerScript.get();
  // The car or the controller went away under it: nothing left to drive.
  if (!drive || !gc) {
    setEnabled(false);
    return;
  }
  const bool playing = gc->MainGameState == states::kPlaying;
  if (!Vehicles.empty() && playing) {
    // If the followed vehicle has gone, the last measured distance stays in force. At exactly the
    // threshold neither branch below runs and the pedals stay as they were.
    if (GameObject* ahead = NextVehicle.get())
      breakingDistance = squaredDistance(ahead->transform().position(), transform().position());
    if (breakingDistance > maxBreakingDistance) {
      drive->inputGas = 0.25f;
      drive->inputBrake = 0.f;
    } else if (breakingDistance < maxBreakingDistance) {
      drive->inputGas = 0.f;
      drive->inputBrake = 5.f;
    }
  } else if (playing) {
    drive->inputGas = 1.f;
    drive->inputBrake = 0.f;
  } else {
    drive->inputGas = 0.f;
    drive->inputBrake = 1.f;
  }

  if (!Waypoints.empty()) {
    // In the car's own space, x divided by the length is the sine of the angle to the post. A post
    // at (3, 0, 4) is 5 m away and gives 20 * 3 / 5 = 12; a negative x steers the other way.
    const Vec3 local = transform().inverseTransformPoint(NextWaypoint);
    const float length = glm::length(local);
    // Standing on the waypoint itself gives no direction: straight on.
    const float target = length > 1e-6f ? 20.f * local.x / length : 0.f;
    // steerVelocity carries the smoothing from one decision to the next and must not be reset in
    // between.
    steerDamp = Mathf::SmoothDamp(steerDamp, target, steerVelocity, 0.05f);
    drive->inputSteering = steerDamp;
  } else {
    drive->inputSteering = 0.f;
  }

  if (gc->MainGameState == states::kGameOver)
    if (AudioSource* sound = engineAudio.get()) sound->setEnabled(false);
}

bool AICar::listed(const std::vector<Ref<GameObject>>& list, const GameObject* o) const {
  return std::any_of(list.begin(), list.end(),
                     [o](const Ref<GameObject>& r) { return r.get() == o; });
}

void AICar::sortByDistance(std::vector<Ref<GameObject>>& list) const {
  // Dead references must go first, since the sort below follows each one to its position.
  std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
  const Vec3 from = transform().position();
  // Nearest first, equals in the order they came: an insertion sort, since a sensor holds
  // a few posts and cars, and a sensor's callback allocates nothing.
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && squaredDistance(list[j]->transform().position(), from) <
                                    squaredDistance(list[j - 1]->transform().position(), from);
         --j)
      std::swap(list[j], list[j - 1]);
}

void AICar::CalculateWaypoint() {
  // A head that has gone stays at the head: the car keeps its last target.
  if (Waypoints.empty() || !Waypoints.front()) return;
  // The head was just found alive, so it survives the clearing in sortByDistance and front() is
  // valid afterwards.
  sortByDistance(Waypoints);
  NextWaypoint = Waypoints.front()->transform().position();
}

void AICar::CalculateCloseVehicle() {
  // A head that has gone stays at the head: the car keeps its last distance.
  if (Vehicles.empty() || !Vehicles.front()) return;
  sortByDistance(Vehicles);
  NextVehicle = Vehicles.front();
  // The threshold is squared: police are kept 50 to about 63 m away, other cars about 24 to 30 m.
  // It is rolled anew on each call, so the gap varies as vehicles enter and leave the sensor.
  maxBreakingDistance = NextVehicle->compareTag(tags::kCop)
                            ? static_cast<float>(Random::range(2500, 4000))
                            : static_cast<float>(Random::range(600, 900));
}

void AICar::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const std::string& lane = gameObject().tag();
  // The birth post is left out, or a new car would take the spot it stands on as its target.
  if (o.layer() == layers::kTrafficWaypoints && o.tag() == lane && &o != MotherWaypoint.get()) {
    Waypoints.push_back(&o);
    CalculateWaypoint();
  }
  GameObject* car = carOfBody(o);
  const bool sameLaneCar = car && car->tag() == lane;
  // A traffic car is recognised by its body child, and the parent carries the lane tag. Police are
  // matched by the collider's own object and count in whatever lane they are.
  const bool police = o.compareTag(tags::kCop);
  if (!sameLaneCar && !police) return;
  GameObject* vehicle = police ? &o : car;
  // One vehicle can enter more than once, for instance with several colliders, but is listed once.
  // onTriggerExit relies on this, as it erases a single entry.
  if (!listed(Vehicles, vehicle)) Vehicles.push_back(vehicle);
  CalculateCloseVehicle();
}

void AICar::onTriggerExit(Collider& other) {
  GameObject& o = other.gameObject();
  auto waypoint = std::find_if(Waypoints.begin(), Waypoints.end(),
                               [&](const Ref<GameObject>& r) { return r.get() == &o; });
  if (waypoint != Waypoints.end()) {
    Waypoints.erase(waypoint);
    // When the last post leaves, NextWaypoint keeps its old value, but Decide sees the empty list
    // and steers straight.
    if (!Waypoints.empty() && Waypoints.front()) CalculateWaypoint();
  }
  auto removeVehicle = [&](GameObject* vehicle) {
    auto it = std::find_if(Vehicles.begin(), Vehicles.end(),
                           [&](const Ref<GameObject>& r) { return r.get() == vehicle; });
    if (it == Vehicles.end()) return;
    Vehicles.erase(it);
    // With the list now empty this returns at once and NextVehicle stays set; Decide tests the
    // list first, so the car speeds up again.
    CalculateCloseVehicle();
  };
  if (o.compareTag(tags::kCop)) removeVehicle(&o);
  if (o.name() == names::kTrafficCarBody)
    if (Transform* parent = o.transform().parent()) removeVehicle(&parent->gameObject());
}

}  // namespace game
