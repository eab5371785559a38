/*
 * Makes templates, each a name with a function that builds the object on demand, for the player's
 * cars and for the tap target. Running a car template builds the physics car to the roster's
 * measures, adds input, hangs the visible model on it and then adds the remaining behaviours.
 * Nothing enters a scene until a template is run.
 */
#include "content/cars/PlayerRoster.h"

#include <string>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarLife.h"
#include "content/cars/MenuParkingBrake.h"
#include "content/cars/CarRoster.h"
#include "content/cars/CarVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/LayersAndTags.h"
#include "game/traffic/ElectricDestroying.h"
#include "game/vehicle/KVR_Inputs.h"
#include "game/world/FallOutGuard.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The car's looks from its model: body, glass, lamps and "ProjectorParent" stay
// on the car; each visible wheel rides on the physics wheel of its corner, which
// turns and spins it.
void dressCar(engine::Scene& s, GameObject& car, int number) {
  GameObject& looks = buildCarVisual(s, number, &car.transform());
  // The two wheels of a corner are paired by name alone, so these names must match both the visual
  // tree and the physics car.
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    engine::Transform* visible = looks.transform().find(wheel);
    engine::Transform* physical = car.transform().find(wheel);
    if (!visible || !physical) continue;
    // The model drops its own offset and takes the physics wheel's place, turning about that
    // wheel's centre. The half turn of the left wheels survives the reset below, as it sits one
    // level down.
    visible->setParent(physical, /*keepWorld=*/false);
    visible->setLocalPosition(Vec3(0.f));
    visible->setLocalRotation(engine::identityQuat());
    // With the new name, "WheelFL" means the physics wheel alone in later searches.
    visible->gameObject().setName(std::string(wheel) + "Model");
  }
  // The headlight projectors belong to the car's root, where the game looks for them.
  if (engine::Transform* projectors = looks.transform().find("ProjectorParent"))
    projectors->setParent(&car.transform(), /*keepWorld=*/true);
}

}  // namespace

std::vector<engine::Template> playerRoster(engine::AudioMixerGroupPtr engineGroup) {
  std::vector<engine::Template> cars;
  // Must not run past the roster's own count, or carDimensions throws when such a car is built,
  // not while the list is made.
  for (int number = 0; number < kRosterSize; ++number) {
    const std::string name = "PlayerCar" + std::to_string(number);
    cars.push_back(engine::Template{name, [name, number, engineGroup](engine::Scene& s) -> GameObject& {
                                      CarOptions options;
                                      options.name = name;
                                      const CarDimensions& d = carDimensions(number);
                                      options.wheelRadius = d.wheelRadius;
                                      // The options take half measures from the centre line: a
                                      // track of 1.6 m gives 0.8.
                                      options.trackHalfWidth = 0.5f * d.track;
                                      options.wheelBaseHalf = 0.5f * d.wheelbase;
                                      GameObject& car = buildCar(s, options);
                                      car.addComponent<game::KVR_Inputs>();
                                      // Has to follow buildCar, whose wheels it looks up by name.
                                      dressCar(s, car, number);
                                      addCarLife(s, car, number, engineGroup);
                                      car.addComponent<MenuParkingBrake>();
                                      car.addComponent<game::FallOutGuard>();
                                      return car;
                                    }});
  }
  return cars;
}

engine::Template carClickTarget() {
  return engine::Template{"CarClickTarget", [](engine::Scene& s) -> GameObject& {
                            GameObject& target = s.createObject("CarClickTarget");
                            target.setLayer(game::layers::kTapTarget);
                            auto* box = target.addComponent<engine::BoxCollider>();
                            box->isTrigger = true;
                            // The box spans y from -0.1 to 1.5, 1.2 m to each side and 2.5 m to
                            // front and back.
                            box->center = Vec3(0.f, 0.7f, 0.f);
                            box->size = Vec3(2.4f, 1.6f, 5.f);
                            // Has to stay the first child created, since child 0 is expected to be
                            // the shield.
                            GameObject& shield =
                                s.createObject("ShieldDestroyer", &target.transform());
                            shield.setLayer(game::layers::kShield);
                            auto* sphere = shield.addComponent<engine::SphereCollider>();
                            sphere->isTrigger = true;
                            // Reaches past the box's farthest corner, about 3.15 m from the
                            // target's origin.
                            sphere->radius = 4.f;
                            shield.addComponent<game::ElectricDestroying>();
                            shield.setActive(false);
                            return target;
                          }};
}

}  // namespace content
