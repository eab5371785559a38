/*
 * Decides once whether this point gives a cassette, then waits for the car to come within range
 * and takes one of a randomly rolled kind from the pool. A point serves once: it destroys its own
 * object when the first roll fails, after spawning, or when the run is over. SpawnIt() calls
 * DecideType() first, because the kind picks the pool tag.
 */
#include "game/score/CassetteSpawn.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/CassettePickup.h"
#include "game/score/ScoreKeeping.h"
#include "game/world/ObjectPooling.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(CassetteSpawn);

namespace {

const char* kWho = "CassetteSpawn";
constexpr int kLowTime = 16;  // seconds left below which cassettes come more often
constexpr int kLowTimeBonus = 15;

}  // namespace

void CassetteSpawn::fields(FieldVisitor& v) {
  v.field("ElapsedTime", ElapsedTime);
  v.field("elapsed", elapsed);
  v.field("SpawnChance", SpawnChance);
  v.field("readytospawn", readytospawn);
  v.field("CassetteType", CassetteType);
  v.field("RandomRoll", RandomRoll);
}

// Both bounds are included and may come in either order.
bool CassetteSpawn::IsBetween(double testValue, double bound1, double bound2) {
  return bound1 < bound2 ? testValue >= bound1 && testValue <= bound2
                         : testValue >= bound2 && testValue <= bound1;
}

void CassetteSpawn::start() {
  if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->setEnabled(false);
  objectPooler = ObjectPooling::Instance;
  if (!objectPooler) throw SceneFault("CassetteSpawn: the scene has no ObjectPooling");
  GameControllerScript = &RequireComponent<GameController>("GameController", kWho);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", kWho);

  // Gives a whole number from 1 to 100, and the point goes if it lies from SpawnChance to 100.
  // With SpawnChance at 30, rolls 1 to 29 keep it; when time is low the chance becomes 45 and
  // rolls 1 to 44 do.
  const int a = Mathf::RoundToInt(Random::range(0.6f, 100.1f));
  if (ScoreKeeping->TimeLeft < kLowTime) SpawnChance += kLowTimeBonus;
  if (IsBetween(a, SpawnChance, 100)) {
    Destroy(&gameObject());
    return;
  }
  readytospawn = true;
  Car = &RequireObject("StartCam", kWho);
  posCar = Car;
  posThis = &transform();
  ElapsedTime = Mathf::RoundToInt(Random::range(-4.f, -1.f));
}

void CassetteSpawn::update() {
  // A destroyed object can linger as pending; without this test such a point could still spawn a
  // cassette.
  if (gameObject().destroyPending()) return;
  elapsed += Time::deltaTime();
  if (elapsed < 1.f) return;
  // Keeps the part beyond the whole second, so the checks do not drift. A single long step of 2.5
  // seconds still counts as one and leaves 0.5.
  elapsed = std::fmod(elapsed, 1.f);
  ElapsedTime += 1;
  if (posCar && posThis) {
    const float d = glm::distance(posThis->position(), posCar->transform().position());
    // The band is 90 metres deep, so with about one check a second, a gap that closes more slowly
    // than 90 metres per second cannot skip past it.
    if (d > kNearest && d < kFarthest && readytospawn) {
      SpawnIt();
      Destroy(&gameObject());
    }
  }
  if (GameControllerScript && GameControllerScript->MainGameState == states::kGameOver)
    Destroy(&gameObject());
}

void CassetteSpawn::SpawnIt() {
  DecideType();
  GameObject* cassette =
      objectPooler->SpawnFromPool(CassettePickup::kCassetteTags[CassetteType],
                                  transform().position() + Vec3(0.f, kLift, 0.f), identityQuat());
  ChildCassette = cassette;
  if (Trace::enabled()) {
    const Vec3 at = transform().position();
    Trace::write({{"type", "cassette"},
                  {"kind", CassetteType},
                  {"roll", RandomRoll},
                  {"at", {at.x, at.y, at.z}}});
  }
  // If the pool hands out nothing, the point is still used up below.
  if (cassette) {
    if (CassetteType == CassettePickup::kElectro) {
      obj.clear();
      for (ParticleSystem* ps : cassette->getComponentsInChildren<ParticleSystem>()) {
        // A reused cassette may still carry particles from its last use, so each system is
        // stopped, emptied and started afresh.
        obj.emplace_back(ps);
        ps->stop();
        ps->clear();
        ps->play();
      }
    }
    ChildScript = cassette->getComponent<CassettePickup>();
    // The pickup chooses its reward by this value, so it has to match the tag the cassette was
    // taken with.
    if (ChildScript) ChildScript->CassetteType = CassetteType;
  }
  Destroy(&gameObject());
}

// The roll is a whole number from 0 to 1500, so the bands meet without gaps: 280 and up is normal,
// 16 to 279 gold, 2 to 15 electro, 0 and 1 neon. A roll of 150, for instance, gives gold. The
// bound of 2000 merely lies above the highest roll.
void CassetteSpawn::DecideType() {
  RandomRoll = Mathf::RoundToInt(Random::range(0.f, 1500.f));
  if (IsBetween(RandomRoll, 280, 2000))
    CassetteType = CassettePickup::kNormal;
  else if (IsBetween(RandomRoll, 16, 279))
    CassetteType = CassettePickup::kGold;
  else if (IsBetween(RandomRoll, 2, 15))
    CassetteType = CassettePickup::kElectro;
  else if (IsBetween(RandomRoll, 0, 1))
    CassetteType = CassettePickup::kNeon;
}

}  // namespace game
