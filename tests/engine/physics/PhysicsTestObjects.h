/*
 * Builds named box objects for physics scenes and records the contact callbacks they receive.
 * staticBox gives an object a collider and no body, and boxBody follows the same order of steps
 * and then adds a Rigidbody. A ContactLog added to either one turns its callbacks into strings in
 * order of arrival, so a test can compare the whole history at once.
 */
#pragma once
// Small building blocks for physics fixture scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Writes down every contact callback its object receives, as "enter:Other",
// "exit:Other" and "hit:Other", and can act on an enter.
class ContactLog : public engine::Component {
  ENGINE_COMPONENT(ContactLog)
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;
  std::function<void(engine::Collider&)> whenEntered;

  void onTriggerEnter(engine::Collider& other) override {
    events.push_back("enter:" + other.gameObject().name());
    // Runs after the event is logged, so an action that destroys the other object still leaves its
    // enter in the list.
    if (whenEntered) whenEntered(other);
  }
  void onTriggerExit(engine::Collider& other) override {
    events.push_back("exit:" + other.gameObject().name());
  }
  void onCollisionEnter(const engine::Collision& c) override {
    events.push_back("hit:" + c.gameObject->name());
    collisions.push_back(c);
  }
};

inline engine::GameObject& staticBox(engine::Scene& s, const std::string& name,
                                     const engine::Vec3& centre, const engine::Vec3& size,
                                     int layer = 0, bool trigger = false) {
  engine::GameObject& o = s.createObject(name);
  o.setLayer(layer);
  o.transform().setPosition(centre);
  auto* box = o.addComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

inline engine::Rigidbody& boxBody(engine::Scene& s, const std::string& name,
                                  const engine::Vec3& centre, const engine::Vec3& size, float mass,
                                  int layer = 0) {
  engine::GameObject& o = s.createObject(name);
  o.setLayer(layer);
  o.transform().setPosition(centre);
  o.addComponent<engine::BoxCollider>()->size = size;
  // Settings other than mass keep the engine's defaults. Gravity is among them, so a test that
  // wants a floating body has to clear useGravity itself.
  auto* body = o.addComponent<engine::Rigidbody>();
  body->mass = mass;
  return *body;
}

}  // namespace physics_test
