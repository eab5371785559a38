#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class GameController;
class ScoreKeeping;

// A roadblock point on a road segment: when its segment is laid during play it
// rolls once against a chance that grows with the seconds played, and on success
// places one of its roadblocks three real seconds later and has the HUD warn of it.
class RoadblockSpawn : public engine::Behaviour {
  ENGINE_COMPONENT(RoadblockSpawn)
 public:
  static constexpr int kDelay = 3;                // real seconds from the roll to the roadblock
  static constexpr float kRaise = 3.f;            // metres above the point it is placed
  static constexpr float kPitchToUpright = 90.f;  // degrees added to the point's x angle

  engine::Ref<engine::GameObject> ChildProp;  // the roadblock it placed
  std::vector<engine::Template> Roadblocks;   // the roadblocks to pick from; at least one
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<GameController> GameControllerScript;
  int RandomRoll = 0;   // the latest roll: 0..100 for the chance, 1..1000 for the pick
  int PropType = 0;     // the chosen template index
  int RangePart = 0;    // width of each template's share of the pick roll
  int howMany = 0;      // entries in Roadblocks
  int spawnChance = 0;  // percent, 0..40

  void start() override;
  void fields(engine::FieldVisitor& v) override;

  static bool IsBetween(double testValue, double bound1, double bound2);
  void DecideType();
  void SpawnIt();
  engine::Routine DelaySpawn(int n);  // n in real seconds
};

}  // namespace game
