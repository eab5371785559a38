#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

// A car spawner for trying cars out: a button picks one, and it appears in
// front of the chase camera.
class KVR_Demo : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Demo)
 public:
  std::vector<engine::Template> spawnableCars;
  engine::Ref<engine::GameObject> defaultSpawnPoint;  // used when there is no chase camera
  bool destroyAllCars = true;  // remove every car, traffic too, before spawning

  // Returns the new car, or null (with one error line) for a car not in the list.
  engine::GameObject* SpawnCar(int selectedCar);

  void fields(engine::FieldVisitor& v) override { v.field("destroyAllCars", destroyAllCars); }
};

}  // namespace game
