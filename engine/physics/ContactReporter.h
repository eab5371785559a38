#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// Finds which pairs of colliders touch after a step and tells both objects of each
// trigger enter and exit and each collision enter. A collider switched off inside a
// trigger leaves it: the other side hears the exit at the next step. A destroyed one
// is dropped without a word. Once its lists have grown to the scene's size, a step
// allocates nothing unless solid bodies meet.
class ContactReporter {
 public:
  // Compares the dispatcher's contacts with the last step's and queues the news.
  void collect(btCollisionDispatcher& dispatcher);
  // Calls the components; they may destroy or switch off anything meanwhile.
  void deliver();
  // The collider is switched off: its triggers hear it leave.
  void leave(const Collider& c);
  // The collider is destroyed: its pairs go quietly.
  void forget(const Collider& c);

 private:
  struct TouchingPair {
    uint64_t key = 0;  // both colliders' ids
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    int manifold = 0;  // where this step's contact came in the dispatcher's list
  };

  struct ContactEvent {
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 relativeVelocity{0.f};          // velocity of a relative to b
    std::vector<ContactPoint> contacts;  // normals from b toward a
    const Collider* departed = nullptr;  // switched off already: hears nothing itself
  };

  bool wasTouching(uint64_t key) const;

  // Sorted by key: exits come in a fixed order.
  std::vector<TouchingPair> touching_;
  std::vector<TouchingPair> now_;  // this step's, while collecting
  std::vector<int> entered_;       // indices into now_ of the pairs new this step
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> delivering_;
};

}  // namespace engine
