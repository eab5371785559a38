#include "game/traffic/RoadblockSpawn.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(RoadblockSpawn);

namespace {
const char* kWho = "RoadblockSpawn";
}

void RoadblockSpawn::fields(FieldVisitor& v) {
  v.field("RandomRoll", RandomRoll);
  v.field("PropType", PropType);
  v.field("RangePart", RangePart);
  v.field("howMany", howMany);
  v.field("spawnChance", spawnChance);
}

void RoadblockSpawn::start() {
  if (auto* marker = gameObject().getComponent<MeshRenderer>()) marker->setEnabled(false);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", kWho);
  GameControllerScript = &RequireComponent<GameController>("GameController", kWho);
  howMany = static_cast<int>(Roadblocks.size());
  // Without a roadblock to pick the share width cannot be worked out: the point is wrong.
  if (howMany <= 0)
    throw SceneFault(std::string(kWho) + ": point '" + gameObject().name() + "' has no Roadblocks");

  RandomRoll = Mathf::RoundToInt(Random::range(0.1f, 100.f));
  // Nothing in the first minute but a roll of 100, then one percent more every ten
  // seconds, up to forty at seven and a half minutes.
  spawnChance = std::clamp(ScoreKeeping->elapsedSinceStart / 10, 5, 45) - 5;
  if (IsBetween(RandomRoll, 100 - spawnChance, 100) &&
      GameControllerScript->MainGameState == states::kPlaying)
    startRoutine(DelaySpawn(kDelay));
}

bool RoadblockSpawn::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

void RoadblockSpawn::DecideType() {
  RandomRoll = Mathf::RoundToInt(Random::range(0.6f, 1000.f));
  RangePart = 1000 / howMany;
  for (int i = 0; i < howMany; ++i)
    if (IsBetween(RandomRoll, i * RangePart, (i + 1) * RangePart)) PropType = i;
}

void RoadblockSpawn::SpawnIt() {
  DecideType();
  GameObject* block = Instantiate(Roadblocks[PropType], Vec3(0.f), identityQuat());
  ChildProp = block;
  if (!block) return;
  Transform& t = block->transform();
  // A child of the point, so that it goes with its segment.
  t.setParent(&transform(), /*keepWorld=*/true);
  t.setPosition(transform().position() + Vec3(0.f, kRaise, 0.f));
  t.setEulerAngles(transform().eulerAngles() + Vec3(kPitchToUpright, 0.f, 0.f));
  Trace::write({{"type", "roadblock"}, {"event", "placed"}, {"roadblock", block->name()}});
}

Routine RoadblockSpawn::DelaySpawn(int n) {
  co_await WaitRealSeconds{static_cast<float>(n)};
  SpawnIt();
  // Placed and warned of even when the run has ended meanwhile.
  GameController* gc = GameControllerScript.get();
  if (!gc) co_return;
  gc->RoadBlocksCount += 1;
  if (gc->RoadBlocksCount == 1)
    gc->CentralTextAPop("ROAD BLOCK AHEAD!", 1);
  else if (gc->RoadBlocksCount == 2)
    gc->CentralTextAPop("ANOTHER ROAD BLOCK AHEAD!", 1);
  else if (gc->RoadBlocksCount > 2)
    gc->CentralTextAPop("MULTIPLE ROAD BLOCKS AHEAD!", 1);
}

}  // namespace game
