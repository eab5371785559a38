#pragma once
// A small scene for the traffic's behaviours: the controller and the score keeper
// (disabled, so a test sets the state itself), traffic cars that carry the driver
// and a drivetrain that does not run, posts and colliders to hand to the callbacks.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/LayersAndTags.h"
#include "game/traffic/AICar.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "support/GameFixture.h"

namespace testing_support {

class TrafficFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    makeController();
    controller->MainGameState = "playing";
  }

  // A second of silence, so that a source given it really plays.
  static engine::AudioClipPtr clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<float>(8000, 0.f));
  }

  // A traffic car as the templates lay it out: the driver, a drivetrain that does
  // not run, two sounds (engine, horn) and the body collider on a child "AICar".
  static engine::GameObject& buildTrafficCar(engine::Scene& s, const std::string& name) {
    engine::GameObject& car = s.createObject(name);
    car.setLayer(game::layers::kTrafficNearMiss);
    auto* drive = car.addComponent<game::KVR_Drivetrain>();
    drive->setEnabled(false);
    car.addComponent<game::AICar>();
    for (int i = 0; i < 2; ++i) car.addComponent<engine::AudioSource>()->playOnAwake = false;
    engine::GameObject& body = s.createObject(game::names::kTrafficCarBody, &car.transform());
    body.setLayer(game::layers::kTrafficNearMiss);
    body.addComponent<engine::BoxCollider>()->isTrigger = true;  // no physics needed here
    return car;
  }
  static engine::Template trafficCar(const std::string& name) {
    return engine::Template{
        name, [name](engine::Scene& s) -> engine::GameObject& { return buildTrafficCar(s, name); }};
  }
  engine::GameObject& placeCar(const std::string& tag, const engine::Vec3& at) {
    engine::GameObject& car = buildTrafficCar(scene(), "Car" + tag);
    car.setTag(tag);
    car.transform().setPosition(at);
    return car;
  }
  static engine::Collider& bodyOf(engine::GameObject& car) {
    return *car.transform()
                .find(game::names::kTrafficCarBody)
                ->gameObject()
                .getComponent<engine::BoxCollider>();
  }

  // A bare object with a trigger box, to hand to a callback as "the other collider".
  engine::Collider& colliderOn(const std::string& name, int layer, const std::string& tag = "",
                               const engine::Vec3& at = engine::Vec3(0.f),
                               engine::Transform* parent = nullptr) {
    engine::GameObject& o = scene().createObject(name, parent);
    o.setLayer(layer);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto* box = o.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    return *box;
  }
};

}  // namespace testing_support
