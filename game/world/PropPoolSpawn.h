#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class GameController;
class ObjectPooling;

// A prop point for the frequent props: like PropSpawn, but it takes its prop from
// the object pool by tag, a little after its segment is laid, and then removes
// itself. The prop belongs to the pool and stays where it was put, turned about
// the world's axes, until the pool hands it out again.
class PropPoolSpawn : public engine::Behaviour {
  ENGINE_COMPONENT(PropPoolSpawn)
 public:
  // Seconds of scaled time a point of a segment laid during play waits before it
  // asks the pool: its prop appears out in the fog, not in front of the car.
  static constexpr float kPlayDelay = 3.f;

  engine::Ref<engine::GameObject> ChildProp;  // the prop placed here
  std::vector<std::string> Props;             // scene: pool tags to choose from; at least one
  int RotationUnit = 0;     // scene: degrees per step of the turn about the third axis
  int spawnChance = 100;    // scene: percent chance of a prop, less one
  int SideRotate = 0;       // scene: degrees, the largest tilt about the first two axes
  int ScaleRandom = 0;      // scene: hundredths of the scale unit, the largest size change
  int RandomRoll = 0;       // the equal-share roll (1..1000), then the turn steps (1..25)
  int RandomRollBeta = 0;   // the second axis's tilt roll, -100..100
  int RandomRollGamma = 0;  // the first axis's tilt roll, then the size roll, -100..100
  int RandomRollSpawn = 0;  // the show-or-not roll, 1..101
  int PropType = 0;         // the chosen index into Props
  int RangePart = 0;        // the width of each prop's share of the roll
  int howMany = 0;          // entries in Props
  engine::Ref<GameController> GameControllerScript;
  engine::Ref<ObjectPooling> objectPooler;

  void awake() override;
  void start() override;
  void fields(engine::FieldVisitor& v) override;

  static bool IsBetween(double testValue, double bound1, double bound2);
  void DecideType();
  void SpawnIt();
  engine::Routine LateSpawn();
};

}  // namespace game
