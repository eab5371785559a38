/*
 * Lays and shifts a chain of road segments in which each new piece takes its pose from the first
 * child of the piece before it. Slot 0 must be filled through BuildStart before start runs, which
 * then lays slots 1 to 3. Later, ExtendRoad only shifts the slots and raises readyToBuild; the
 * next update rolls a type for each empty slot and lays it.
 */
#include "game/world/RoadBuilding.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RoadBuilding);

void RoadBuilding::fields(FieldVisitor& v) {
  v.field("RandomRoll", RandomRoll);
  v.field("RoadType", RoadType);
  v.field("readyToBuild", readyToBuild);
}

void RoadBuilding::start() {
  gameController_ = &RequireObject("GameController", "RoadBuilding");
  // The controller's start-up lays the start piece; the three segments join onto it.
  if (!roadBuilt[0])
    throw SceneFault("RoadBuilding: no start piece in slot 0 when the road builder starts");
  BuildRoad(1);
  BuildRoad(2);
  BuildRoad(3);
}

void RoadBuilding::update() {
  if (!readyToBuild) return;
  readyToBuild = false;
  // Normally only slot 3 is empty; should the car cross two extenders before a
  // frame, every empty slot is filled in order so the window stays whole.
  for (int i = 1; i < kSlots; ++i)
    if (!roadBuilt[i]) BuildRoad(i);
}

void RoadBuilding::BuildStart(int i) {
  if (i < 0 || i >= static_cast<int>(roadStart.size()) || !roadStart[i])
    throw SceneFault("RoadBuilding: no start piece for scenery " + std::to_string(i));
  GameObject* piece = Instantiate(roadStart[i], Vec3(0.f), identityQuat());
  roadBuilt[0] = piece;
  piece->transform().setParent(&transform(), /*keepWorld=*/true);
  const int heading = Mathf::RoundToInt(Random::range(-10.f, 290.f));
  piece->transform().setEulerAngles(Vec3(-90.f, static_cast<float>(heading), -90.f));
}

// Slot i - 1 must hold a piece, so i starts at 1 and gaps have to be filled in ascending order.
void RoadBuilding::BuildRoad(int i, float /*j*/) {
  DecideType();
  if (RoadType >= static_cast<int>(roadParts.size()) || !roadParts[RoadType])
    throw SceneFault("RoadBuilding: no segment template for type " + std::to_string(RoadType));
  GameObject* previous = roadBuilt[i - 1].get();
  if (!previous) throw SceneFault("RoadBuilding: slot " + std::to_string(i - 1) + " is empty");
  if (previous->transform().childCount() == 0)
    throw SceneFault("RoadBuilding: segment '" + previous->name() + "' has no attach point");
  GameObject* segment = Instantiate(roadParts[RoadType], Vec3(0.f), identityQuat());
  roadBuilt[i] = segment;
  Transform& attach = *previous->transform().child(0);
  prevChild = &attach.gameObject();
  // The segment becomes a child of the builder, not of the previous piece, so it stays when that
  // piece is destroyed; it only copies the attach point's pose.
  segment->transform().setParent(&transform(), /*keepWorld=*/true);
  segment->transform().setEulerAngles(attach.eulerAngles());
  segment->transform().setPosition(attach.position());
}

void RoadBuilding::ExtendRoad() {
  if (GameObject* oldest = roadBuilt[0].get()) Destroy(oldest);
  // Slots A B C D become B C D and an empty slot 3; a second call before the next update leaves C
  // D and two empty slots.
  for (int k = 0; k < kSlots - 1; ++k) tempArray[k] = roadBuilt[k + 1];
  tempArray[kSlots - 1] = nullptr;  // rebuilt in the next frame
  readyToBuild = true;
  roadBuilt = tempArray;
}

void RoadBuilding::DecideType() {
  RandomRoll = Mathf::RoundToInt(Random::range(0.6f, 1100.f));
  // The bands include both ends and do not overlap: a roll of 100 is type 0, 101 is type 1 and
  // 1100 is type 10.
  for (int type = 0; type < kSegmentTypes; ++type) {
    const int low = type == 0 ? 0 : type * 100 + 1;
    const int high = (type + 1) * 100;
    if (IsBetween(RandomRoll, low, high)) RoadType = type;
  }
}

bool RoadBuilding::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}
