#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameController;
class KVR_Drivetrain;

// The driver of a traffic car: it steers for the nearest post of its lane that its
// sensor has found and keeps its distance behind the nearest car of its lane, or
// police, that the sensor has found. It decides ten times a second.
class AICar : public engine::Behaviour {
  ENGINE_COMPONENT(AICar)
 public:
  static constexpr float kDecisionInterval = 0.1f;  // seconds of scaled time

  engine::Ref<KVR_Drivetrain> drivetrain;
  engine::Vec3 NextWaypoint{0.f};                  // world position it steers for
  engine::Ref<engine::GameObject> NextVehicle;     // the vehicle it follows
  engine::Ref<engine::GameObject> MotherWaypoint;  // the post it was born at; never a waypoint
  std::vector<engine::Ref<engine::GameObject>> Waypoints;  // posts of its lane in the sensor
  std::vector<engine::Ref<engine::GameObject>> Vehicles;   // cars of its lane and police in it
  engine::Ref<GameController> GameControllerScript;
  float extraRange = 0.f;           // km/h of extra top speed in the fast lanes
  float steerVelocity = 0.f;        // smoothing state of the steering
  float steerDamp = 0.f;            // the smoothed steering
  float breakingDistance = 0.f;     // square metres to NextVehicle at the last look
  float maxBreakingDistance = 0.f;  // square metres under which it brakes
  float elTime = 0.f;               // seconds toward the next decision
  engine::Ref<engine::AudioSource> engineAudio;

  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void fields(engine::FieldVisitor& v) override;

  void CalculateWaypoint();
  void CalculateCloseVehicle();

 private:
  void Decide();
  bool listed(const std::vector<engine::Ref<engine::GameObject>>& list,
              const engine::GameObject* o) const;
  void sortByDistance(std::vector<engine::Ref<engine::GameObject>>& list) const;
};

}  // namespace game
