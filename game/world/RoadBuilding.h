#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

// Keeps the endless highway: a window of four consecutive segments, the oldest
// in slot 0. Each extension drops the oldest and appends a random one.
class RoadBuilding : public engine::Behaviour {
  ENGINE_COMPONENT(RoadBuilding)
 public:
  static constexpr int kSlots = 4;
  static constexpr int kSegmentTypes = 11;

  std::array<engine::Ref<engine::GameObject>, kSlots> roadBuilt;  // slot 0 oldest, 3 newest
  std::vector<engine::Template> roadParts;  // the segment templates, by segment type 0..10
  std::array<engine::Ref<engine::GameObject>, kSlots> tempArray;  // the shifted window
  engine::Ref<engine::GameObject> prevChild;  // the attach point of the latest build
  std::vector<engine::Template> roadStart;    // the start piece of each scenery
  int RandomRoll = 0;  // the latest roll, 1..1100
  int RoadType = 0;    // the latest segment type, 0..10
  bool readyToBuild = false;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void BuildStart(int i);
  void BuildRoad(int i, float j = 0.f);
  void ExtendRoad();
  void DecideType();
  static bool IsBetween(double testValue, double bound1, double bound2);

 private:
  engine::Ref<engine::GameObject> gameController_;
};
