/*
 * Replaces the cars in the scene with a chosen one and hands it to the chase camera and the
 * dashboard. The index is checked before anything is destroyed, so a bad choice leaves the
 * existing cars alone.
 */
#include "game/vehicle/KVR_Demo.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "game/vehicle/KVR_Camera.h"
#include "game/vehicle/KVR_Dashboard.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(KVR_Demo);

GameObject* KVR_Demo::SpawnCar(int selectedCar) {
  // A button wired to the wrong index must not read past the list.
  if (selectedCar < 0 || selectedCar >= static_cast<int>(spawnableCars.size())) {
    Log::error("KVR_Demo on '" + gameObject().name() + "': there is no car " +
               std::to_string(selectedCar) + " among " + std::to_string(spawnableCars.size()));
    return nullptr;
  }
  // Any object with a drivetrain counts as a car. This runs before the new car exists, so the new
  // one cannot be caught by it.
  if (destroyAllCars)
    for (KVR_Drivetrain* d : FindObjectsOfType<KVR_Drivetrain>()) Destroy(&d->gameObject());

  Vec3 position(0.f);
  Quat rotation = identityQuat();
  KVR_Camera* camera = FindObjectOfType<KVR_Camera>();
  if (camera) {
    const Transform& t = camera->transform();
    // The car appears the camera's distance value along its view direction and takes its full
    // rotation, tilt included. Without a camera the spawn point is used, and without either the
    // world origin.
    position = t.position() + t.forward() * camera->distance;
    rotation = t.rotation();
  } else if (defaultSpawnPoint) {
    position = defaultSpawnPoint->transform().position();
    rotation = defaultSpawnPoint->transform().rotation();
  }
  GameObject* car = Instantiate(spawnableCars[selectedCar], position, rotation);
  if (!car) return nullptr;
  if (camera) camera->playerCar = car;
  // The search covers children too, since the drivetrain need not sit on the car's root object.
  if (auto* dashboard = FindObjectOfType<KVR_Dashboard>())
    dashboard->car = car->getComponentInChildren<KVR_Drivetrain>(true);
  return car;
}

}  // namespace game
