/*
 * Rolls at start whether this point shows a prop: a losing point goes inactive, a winning one
 * waits in a routine, then picks a tag, places the pool's copy and destroys itself. Roll fields
 * are reused along the way, so the order of steps in SpawnIt decides what each holds.
 * ObjectPooling must have set Instance before start runs here.
 */
#include "game/world/PropPoolSpawn.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/world/ObjectPooling.h"
#include "game/world/PropShared.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(PropPoolSpawn);

void PropPoolSpawn::fields(FieldVisitor& v) {
  props::VisitRolls(v,
                    {RotationUnit, spawnChance, SideRotate, ScaleRandom, RandomRoll, RandomRollBeta,
                     RandomRollGamma, RandomRollSpawn, PropType, RangePart, howMany});
}

bool PropPoolSpawn::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

void PropPoolSpawn::awake() {
  props::HideMarker(gameObject());
}

void PropPoolSpawn::start() {
  const char* who = "PropPoolSpawn";
  howMany = static_cast<int>(Props.size());
  props::RequireProps(howMany, gameObject(), who);
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  objectPooler = ObjectPooling::Instance;
  if (!objectPooler) throw SceneFault("PropPoolSpawn: the scene has no ObjectPooling");
  RandomRollSpawn = props::RollSpawn();
  // Both bounds count: with spawnChance 30 the roll must lie in 70..100. A roll of 101 fails even
  // at 100.
  if (!IsBetween(RandomRollSpawn, 100 - spawnChance, 100)) {
    gameObject().setActive(false);
    return;
  }
  startRoutine("LateSpawn", LateSpawn());
}

Routine PropPoolSpawn::LateSpawn() {
  if (GameControllerScript && GameControllerScript->MainGameState == states::kPlaying)
    co_await WaitSeconds{kPlayDelay};
  else
    co_await NextFrame{};
  SpawnIt();
}

void PropPoolSpawn::DecideType() {
  props::PickEqualShare(howMany, RandomRoll, RangePart, PropType);
}

void PropPoolSpawn::SpawnIt() {
  DecideType();
  RandomRoll = props::RollTurnSteps();
  RandomRollBeta = props::RollTilt();
  RandomRollGamma = props::RollTilt();
  GameObject* prop = objectPooler ? objectPooler->SpawnFromPool(
                                        Props[PropType], transform().position(), identityQuat())
                                  : nullptr;
  ChildProp = prop;
  if (prop) {
    Transform& t = prop->transform();
    const Vec3 e = t.eulerAngles();
    // Saved because the next line rolls the field again for the size change, while the tilt needs
    // the earlier value.
    const int firstTilt = RandomRollGamma;
    RandomRollGamma = props::RollTilt();
    const float side = static_cast<float>(SideRotate);
    // With SideRotate 10 a roll of 50 tilts by 5 degrees; with RotationUnit 15, 6 steps turn by
    // 90.
    t.setEulerAngles(Vec3(e.x - 90.f + static_cast<float>(firstTilt) / 100.f * side,
                          e.y + static_cast<float>(RandomRollBeta) / 100.f * side,
                          e.z + static_cast<float>(RotationUnit * RandomRoll)));
    // Starts from the scale the copy was made with, since adding to its current scale would pile
    // up changes over repeated hand-outs. A roll of 50 with ScaleRandom 20 adds 0.1 on each axis.
    t.setLocalScale(
        objectPooler->MadeScale(*prop) +
        Vec3(static_cast<float>(RandomRollGamma) / 10000.f * static_cast<float>(ScaleRandom)));
  }
  Destroy(&gameObject());
}

}  // namespace game
