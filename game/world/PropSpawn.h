#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

// A prop point inside a road segment: once, when its segment is laid, it rolls
// whether it shows a prop, picks one of its templates with equal shares and
// places a fresh copy as its own child, turned, tilted and sized at random, so
// that the prop goes with the segment.
class PropSpawn : public engine::Behaviour {
  ENGINE_COMPONENT(PropSpawn)
 public:
  engine::Ref<engine::GameObject> ChildProp;  // the prop placed here
  std::vector<engine::Template> Props;        // scene: the props to choose from; at least one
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

  void awake() override;
  void start() override;
  void fields(engine::FieldVisitor& v) override;

  static bool IsBetween(double testValue, double bound1, double bound2);
  void DecideType();
  void SpawnIt();
};

}  // namespace game
