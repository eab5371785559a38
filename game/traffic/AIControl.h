#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class GameController;

// A traffic post on a lane: a waypoint for the cars of its lane and, once, with
// the traffic density's chance, the birthplace of one of them.
class AIControl : public engine::Behaviour {
  ENGINE_COMPONENT(AIControl)
 public:
  bool Spawnable = true;                       // whether this post may create a car at all
  engine::Ref<engine::GameObject> SpawnedCar;  // the car it created
  std::vector<engine::Template> Cars;          // the traffic cars it picks from; at least one
  engine::Ref<GameController> GameControllerScript;
  int howMany = 0;     // entries in Cars
  int CarType = 0;     // the chosen template index
  int RangePart = 0;   // width of each template's share of the roll
  int RandomRoll = 0;  // the latest template roll, 1..1000

  void awake() override;
  void start() override;
  void fields(engine::FieldVisitor& v) override;

  static bool IsBetween(double testValue, double bound1, double bound2);
  void DecideType();
  void SpawnIt();
  engine::Routine DelaySpawn(float n);  // n in seconds of scaled time
};

}  // namespace game
