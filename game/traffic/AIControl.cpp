/*
 * Rolls once at the start whether a traffic post creates a car, and if so places a randomly chosen
 * one there after a short delay. start rolls against the traffic chance, DelaySpawn waits, and
 * SpawnIt has DecideType pick the template. The new car receives its lane and its birth post from
 * here.
 */
#include "game/traffic/AIControl.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/traffic/AICar.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(AIControl);

void AIControl::fields(FieldVisitor& v) {
  v.field("Spawnable", Spawnable);
  v.field("howMany", howMany);
  v.field("CarType", CarType);
  v.field("RangePart", RangePart);
  v.field("RandomRoll", RandomRoll);
}

void AIControl::awake() {
  if (auto* marker = gameObject().getComponent<MeshRenderer>()) marker->setEnabled(false);
  howMany = static_cast<int>(Cars.size());
}

void AIControl::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "AIControl");
  if (!Spawnable) return;
  // Without a car to pick the share width cannot be worked out: the post is wrong.
  if (howMany <= 0) throw SceneFault("AIControl: post '" + gameObject().name() + "' has no Cars");
  // Rounding 0.6 to 100.1 gives 1 to 100, so a TrafficChance of 0 creates no car and 100 or more
  // passes each roll.
  const int roll = Mathf::RoundToInt(Random::range(0.6f, 100.1f));
  if (roll <= GameControllerScript->TrafficChance)
    startRoutine(DelaySpawn(Random::range(0.5f, 1.5f)));
}

bool AIControl::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

void AIControl::DecideType() {
  RandomRoll = Mathf::RoundToInt(Random::range(0.6f, 1000.f));
  // start has refused a howMany of 0, which would divide by zero here. Four cars get shares of
  // 250. Neighbouring shares meet at their edge and the later one wins: a roll of 250 chooses type
  // 1.
  RangePart = 1000 / howMany;
  for (int i = 0; i < howMany; ++i)
    if (IsBetween(RandomRoll, i * RangePart, (i + 1) * RangePart)) CarType = i;
}

void AIControl::SpawnIt() {
  DecideType();
  GameObject* car = Instantiate(Cars[CarType], Vec3(0.f), identityQuat());
  SpawnedCar = car;
  if (!car) return;
  Transform& t = car->transform();
  t.setPosition(transform().position() + Vec3(0.f, 2.f, 0.f));
  t.setEulerAngles(transform().eulerAngles() + Vec3(90.f, 0.f, 0.f));
  // AICar takes its lane from this tag, for its extra speed and to tell which posts and cars
  // concern it.
  car->setTag(gameObject().tag());
  Trace::write(
      {{"type", "traffic"}, {"event", "spawn"}, {"car", car->name()}, {"lane", car->tag()}});
  if (auto* driver = car->getComponent<AICar>()) driver->MotherWaypoint = &gameObject();
}

Routine AIControl::DelaySpawn(float n) {
  co_await WaitSeconds{n};
  SpawnIt();
  co_await NextFrame{};
}

}  // namespace game
