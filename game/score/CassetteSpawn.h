#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CassettePickup;
class GameController;
class ObjectPooling;
class ScoreKeeping;

// A cassette point inside a road segment: when its segment is laid it decides
// whether it will give a cassette at all; then, once a second, it waits for the
// car to come within range, rolls the kind, takes one from the pool and goes.
class CassetteSpawn : public engine::Behaviour {
  ENGINE_COMPONENT(CassetteSpawn)
 public:
  static constexpr float kNearest = 230.f;   // metres from "StartCam", exclusive
  static constexpr float kFarthest = 320.f;  // metres from "StartCam", exclusive
  static constexpr float kLift = 2.f;        // metres above the point the cassette floats

  int ElapsedTime = 0;  // whole seconds counted, from -4..-1
  float elapsed = 0.f;  // seconds of the current second, scaled
  engine::Ref<engine::GameObject> ChildCassette;
  engine::Ref<engine::GameObject> CassetteElectro;
  int SpawnChance = 0;  // scene: percent-like chance of a cassette here
  engine::Ref<CassettePickup> ChildScript;
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<engine::GameObject> Car;  // "StartCam"
  bool readytospawn = false;
  engine::Ref<engine::GameObject> posCar;  // the object whose place the distance is taken from
  engine::Transform* posThis = nullptr;    // the point's own transform
  int CassetteRespawn = 0;
  int CassetteType = 0;  // the rolled kind, 0..3
  int RandomRoll = 0;    // the latest kind roll, 0..1500
  engine::Ref<game::ObjectPooling> objectPooler;
  std::vector<engine::Ref<engine::ParticleSystem>> obj;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void SpawnIt();
  void DecideType();
  static bool IsBetween(double testValue, double bound1, double bound2);
};

}  // namespace game
