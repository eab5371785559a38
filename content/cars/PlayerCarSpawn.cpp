/*
 * Wraps each roster template's build function in one that adds the traffic equipment, then hands
 * the list to the spawner; no car is built here.
 */
#include "content/cars/PlayerCarSpawn.h"

#include <utility>
#include <vector>

#include "content/cars/PlayerRoster.h"
#include "content/traffic/TrafficCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/CarSpawning.h"

namespace content {
namespace {

using engine::GameObject;

// The player's cars as the roster makes them, each also carrying what it needs
// against the traffic.
std::vector<engine::Template> playerCarsAgainstTraffic(engine::AudioMixerGroupPtr engineGroup,
                                                       const engine::AudioMixerGroupPtr& effects) {
  std::vector<engine::Template> cars = playerRoster(std::move(engineGroup));
  // The new function holds a copy of the old one, since assigning to build replaces it, and a copy
  // of effects, since it can run long after this call returns.
  for (engine::Template& t : cars)
    t.build = [inner = t.build, effects](engine::Scene& s) -> GameObject& {
      GameObject& car = inner(s);
      equipAgainstTraffic(s, car, effects);
      return car;
    };
  return cars;
}

}  // namespace

void buildPlayerCarSpawn(engine::Scene& s, engine::AudioMixerGroupPtr engineGroup,
                         const engine::AudioMixerGroupPtr& effects) {
  s.createObject("CarSpawn").addComponent<game::CarSpawning>()->Cars =
      playerCarsAgainstTraffic(std::move(engineGroup), effects);
}

}  // namespace content
