/*
 * Makes whole-number rolls by rounding random floats, picks a prop index by cutting 1..1000 into
 * equal shares, and holds the setup steps the prop spawners have in common.
 */
#include "game/world/PropShared.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace game::props {

namespace {

bool between(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

}  // namespace

int RollSpawn() {
  // Only values above 100.5 round to 101, so that result is far rarer than the others.
  return Mathf::RoundToInt(Random::range(0.6f, 100.6f));
}

int RollTurnSteps() {
  return Mathf::RoundToInt(Random::range(0.6f, 25.f));
}

int RollTilt() {
  return Mathf::RoundToInt(Random::range(-100.f, 100.f));
}

void PickEqualShare(int howMany, int& roll, int& rangePart, int& type) {
  roll = Mathf::RoundToInt(Random::range(0.6f, 1000.f));
  // Integer division drops the remainder: three props get 333 each, and a roll of 1000 falls in no
  // share.
  rangePart = 1000 / howMany;
  // Neighbouring shares meet at a common bound and the loop runs on after a match, so with two
  // props a roll of 500 picks the second.
  for (int i = 0; i < howMany; ++i)
    if (between(roll, i * rangePart, (i + 1) * rangePart)) type = i;
}

void VisitRolls(FieldVisitor& v, const Rolls& r) {
  v.field("RotationUnit", r.RotationUnit);
  v.field("spawnChance", r.spawnChance);
  v.field("SideRotate", r.SideRotate);
  v.field("ScaleRandom", r.ScaleRandom);
  v.field("RandomRoll", r.RandomRoll);
  v.field("RandomRollBeta", r.RandomRollBeta);
  v.field("RandomRollGamma", r.RandomRollGamma);
  v.field("RandomRollSpawn", r.RandomRollSpawn);
  v.field("PropType", r.PropType);
  v.field("RangePart", r.RangePart);
  v.field("howMany", r.howMany);
}

// Must run before PickEqualShare, which divides by howMany.
void RequireProps(int howMany, const GameObject& point, const std::string& who) {
  if (howMany <= 0) throw SceneFault(who + ": spawn point '" + point.name() + "' has no Props");
}

void HideMarker(GameObject& point) {
  if (auto* marker = point.getComponent<MeshRenderer>()) marker->setEnabled(false);
}

}  // namespace game::props
