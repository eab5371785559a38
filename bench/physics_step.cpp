// One physics step of the test track: every component's fixed update, the wheels
// and the Bullet step, with the player's car alone and with 40 traffic-like cars,
// and with 0 to 100 of the game's own traffic cars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/cars/CarBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TestTrackScene.h"
#include "content/traffic/TrafficCars.h"
#include "content/traffic/TrafficKinds.h"
#include "engine/anim/Animator.h"
#include "engine/core/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/AICar.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace {

constexpr float kStep = 0.02f;  // seconds

void BM_PhysicsStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  engine::EngineServices::resetAll();
  engine::Log::setQuiet(true);
  content::registerScenes();
  engine::SceneManager::loadImmediately("TestTrack");
  engine::FindObjectOfType<content::TestTrackPilot>()->gas = 0.6f;

  // Traffic in four lanes, 25 m apart, at three quarters of the player's throttle.
  const float lanes[4] = {-7.5f, -2.5f, 2.5f, 7.5f};
  for (int i = 1; i < cars; ++i) {
    content::CarOptions traffic{"Traffic" + std::to_string(i), 0, "trafficCar", 1500.f};
    engine::GameObject* car = engine::Instantiate(
        content::carTemplate(traffic), engine::Vec3(lanes[i % 4], 0.f, 30.f + 25.f * float(i / 4)),
        engine::identityQuat());
    car->getComponent<game::KVR_Drivetrain>()->inputGas = 0.45f;
  }
  engine::FrameLoop loop;
  for (int i = 0; i < 120; ++i) loop.frame(1.0 / 60.0);  // start, land, roll away

  engine::Scene& scene = engine::SceneManager::activeScene();
  std::vector<game::KVR_Drivetrain*> drivers = scene.findObjectsOfType<game::KVR_Drivetrain>();
  std::vector<float> laneOf;
  for (auto* d : drivers) laneOf.push_back(d->transform().position().x);
  for (auto _ : state) {
    // Each car keeps its lane, as the traffic driver would, and goes back to the
    // start once near the end of the track.
    for (size_t i = 0; i < drivers.size(); ++i) {
      engine::Transform& t = drivers[i]->transform();
      const engine::Vec3 p = t.position();
      drivers[i]->inputSteering =
          std::clamp(-0.3f * (p.x - laneOf[i]) - 3.f * t.forward().x, -1.f, 1.f);
      if (p.z > content::kTrackLength - 500.f) t.setPosition({p.x, p.y, 0.f});
    }
    engine::Time::setInFixedStep(true);
    scene.runFixedUpdate(kStep);
    engine::Time::setInFixedStep(false);
  }
  state.counters["cars"] = cars;
  float speeds = 0.f;
  for (auto* d : scene.findObjectsOfType<game::KVR_Drivetrain>()) speeds += d->speed;
  state.counters["mean_kmh"] = speeds / float(cars);
  if (loop.faulted()) state.SkipWithError(loop.faultMessage().c_str());
  engine::SceneManager::shutdown();
}

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(41)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same step with the game's own traffic cars: each with its driver, its sensor,
// its near-miss zone and its police brake, in the game's collision matrix. The drivers
// decide every tenth of a second, as in the game, and drive at their own top speeds.
void BM_PhysicsStepTraffic(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  engine::EngineServices::resetAll();
  engine::Log::setQuiet(true);
  content::registerScenes();
  engine::SceneManager::loadImmediately("TestTrack");
  engine::FindObjectOfType<content::TestTrackPilot>()->gas = 0.6f;
  engine::Scene& scene = engine::SceneManager::activeScene();
  // The track's own controller: the one the traffic drivers find.
  auto* gc = engine::FindObjectOfType<game::GameController>(/*includeInactive=*/true);
  {
    engine::BuildScope build(scene);
    scene.createObject("TextTimeLeft").addComponent<engine::Animator>();
  }
  const int kinds = static_cast<int>(content::trafficKinds().size());
  const float lanes[4] = {-7.5f, -2.5f, 2.5f, 7.5f};  // clear of the player's car at 0
  for (int i = 1; i < cars; ++i) {
    engine::GameObject* car = engine::Instantiate(
        content::trafficCar(i % kinds, nullptr),
        engine::Vec3(lanes[i % 4], 0.f, 30.f + 45.f * float(i / 4)), engine::identityQuat());
    // 45 m apart in a lane: each follows the one ahead at a quarter of full gas.
    car->setTag("L" + std::to_string(i % 4 + 1));
  }
  engine::FrameLoop loop;
  // The controller's awake puts the scene in the menu: the run is on from the first frame.
  for (int i = 0; i < 120; ++i) {
    gc->MainGameState = game::states::kPlaying;
    loop.frame(1.0 / 60.0);  // start, land, roll away
  }

  std::vector<game::KVR_Drivetrain*> drivers = scene.findObjectsOfType<game::KVR_Drivetrain>();
  std::vector<game::AICar*> traffic = scene.findObjectsOfType<game::AICar>();
  int step = 0;
  for (auto _ : state) {
    for (auto* d : drivers) {
      engine::Transform& t = d->transform();
      const engine::Vec3 p = t.position();
      if (p.z > content::kTrackLength - 500.f) t.setPosition({p.x, p.y, 0.f});
    }
    // Every fifth step (a tenth of a second) each driver decides, as its update would.
    if (step++ % 5 == 0)
      for (game::AICar* car : traffic) {
        car->elTime = game::AICar::kDecisionInterval;
        car->update();
      }
    engine::Time::setInFixedStep(true);
    scene.runFixedUpdate(kStep);
    engine::Time::setInFixedStep(false);
  }
  state.counters["cars"] = cars;
  float speeds = 0.f;
  for (auto* d : drivers) speeds += d->speed;
  state.counters["mean_kmh"] = speeds / float(cars);
  if (loop.faulted()) state.SkipWithError(loop.faultMessage().c_str());
  engine::SceneManager::shutdown();
}

BENCHMARK(BM_PhysicsStepTraffic)
    ->Arg(1)
    ->Arg(11)
    ->Arg(41)
    ->Arg(101)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
