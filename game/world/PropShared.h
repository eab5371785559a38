#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {
class GameObject;
}

namespace game::props {

// What the two prop spawners share: the rolls, and the equal-share pick.

// The show-or-not roll, 1..101.
int RollSpawn();
// The turn roll, 1..25.
int RollTurnSteps();
// A tilt or size roll, -100..100.
int RollTilt();
// The equal-share pick over `howMany` entries: rolls 1..1000 into `roll`, sets the
// share width and, when a share holds the roll, `type` (else `type` keeps its value).
void PickEqualShare(int howMany, int& roll, int& rangePart, int& type);
// The fields both spawners expose, by their names.
struct Rolls {
  int& RotationUnit;
  int& spawnChance;
  int& SideRotate;
  int& ScaleRandom;
  int& RandomRoll;
  int& RandomRollBeta;
  int& RandomRollGamma;
  int& RandomRollSpawn;
  int& PropType;
  int& RangePart;
  int& howMany;
};
void VisitRolls(engine::FieldVisitor& v, const Rolls& r);
// A spawn point whose list of props is empty cannot pick: a fault of the scene.
void RequireProps(int howMany, const engine::GameObject& point, const std::string& who);
// Hides the point's own marker mesh.
void HideMarker(engine::GameObject& point);

}  // namespace game::props
