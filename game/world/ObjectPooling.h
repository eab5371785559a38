#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

// Short-lived objects of a run (cassettes, bursts, props) are made once when the
// scene starts and handed out by tag in strict rotation: the (size+1)-th request
// for a tag takes over the first copy again, wherever it is and whatever it does.
class ObjectPooling : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectPooling)
 public:
  struct Pool {
    std::string tag;          // the name callers ask for; unique among the pools
    engine::Template prefab;  // what is copied
    int size = 1;             // copies made at start-up, at least 1
  };

  // A first-in-first-out ring of a pool's copies: taking the front and putting
  // it at the back moves one index, so a hand-out allocates nothing.
  class Queue {
   public:
    void Enqueue(engine::GameObject* o) { objects_.emplace_back(o); }
    // The front copy, now also the back one.
    engine::GameObject* Rotate();
    size_t Count() const { return objects_.size(); }
    // The copies from front to back.
    std::vector<engine::GameObject*> InOrder() const;
    // The copies in the order they were made.
    const std::vector<engine::Ref<engine::GameObject>>& objects() const { return objects_; }

   private:
    std::vector<engine::Ref<engine::GameObject>> objects_;
    size_t front_ = 0;
  };

  static engine::Ref<ObjectPooling> Instance;

  std::vector<Pool> pools;                                   // set in the scene
  std::map<std::string, Queue, std::less<>> poolDictionary;  // built at start-up

  void awake() override;
  void start() override;

  // Hands out the next copy for `tag`, placed and reset; null (with a warning)
  // when no pool has that tag.
  engine::GameObject* SpawnFromPool(std::string_view tag, const engine::Vec3& position,
                                    const engine::Quat& rotation);

  // How many copies have been handed out since the scene started.
  long handOuts() const { return handOuts_; }
  // The local scale a copy had when the pool made it (its template's), so that a
  // user who resizes a copy can size the next use from the template again; the
  // object's own scale for anything the pool did not make.
  engine::Vec3 MadeScale(const engine::GameObject& copy) const;

 private:
  std::map<const engine::GameObject*, engine::Vec3> madeScales_;
  bool filled_ = false;
  long handOuts_ = 0;
};

}  // namespace game
