/*
 * Settles at start whether a prop appears here: a losing point destroys itself, a winning one
 * copies a template picked by equal shares and keeps the copy as its child. The point therefore
 * has to stay, as the prop hangs from its transform.
 */
#include "game/world/PropSpawn.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/world/PropShared.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(PropSpawn);

void PropSpawn::fields(FieldVisitor& v) {
  props::VisitRolls(v,
                    {RotationUnit, spawnChance, SideRotate, ScaleRandom, RandomRoll, RandomRollBeta,
                     RandomRollGamma, RandomRollSpawn, PropType, RangePart, howMany});
}

bool PropSpawn::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

void PropSpawn::awake() {
  props::HideMarker(gameObject());
}

void PropSpawn::start() {
  howMany = static_cast<int>(Props.size());
  props::RequireProps(howMany, gameObject(), "PropSpawn");
  RandomRollSpawn = props::RollSpawn();
  // With spawnChance 25 the accepted rolls are 75 to 100, both ends included.
  if (!IsBetween(RandomRollSpawn, 100 - spawnChance, 100)) {
    Destroy(&gameObject());
    return;
  }
  SpawnIt();
}

void PropSpawn::DecideType() {
  props::PickEqualShare(howMany, RandomRoll, RangePart, PropType);
}

void PropSpawn::SpawnIt() {
  DecideType();
  // The share roll is spent once PropType is set, so the field is free to hold the turn steps.
  RandomRoll = props::RollTurnSteps();
  RandomRollBeta = props::RollTilt();
  RandomRollGamma = props::RollTilt();
  GameObject* prop = Instantiate(Props[PropType], Vec3(0.f), identityQuat());
  ChildProp = prop;
  if (!prop) return;  // an empty template: Instantiate has said so
  Transform& t = prop->transform();
  t.setParent(&transform(), /*keepWorld=*/true);
  // The copy was made at the world's origin and parenting kept it there, so it has to be moved to
  // the point afterwards.
  t.setPosition(transform().position());
  const Vec3 e = transform().eulerAngles();
  // Kept aside for the tilt, because the field is about to take the size roll.
  const int firstTilt = RandomRollGamma;
  RandomRollGamma = props::RollTilt();
  const float side = static_cast<float>(SideRotate);
  t.setEulerAngles(Vec3(e.x + static_cast<float>(firstTilt) / 100.f * side,
                        e.y + static_cast<float>(RandomRollBeta) / 100.f * side,
                        e.z + static_cast<float>(RotationUnit * RandomRoll)));
  // The point's own scale is the base, not the template's: at scale 2, a roll of -100 with
  // ScaleRandom 50 gives a local scale of 1.5.
  t.setLocalScale(transform().localScale() + Vec3(static_cast<float>(RandomRollGamma) / 10000.f *
                                                  static_cast<float>(ScaleRandom)));
}

}  // namespace game
