/*
 * Fills one ring of inactive copies per pool at start, then serves requests by turning the ring
 * and activating whichever copy comes up. Instance is published in awake, before the rings are
 * filled, so a request in between gets null and a warning. Copies are not handed back: a later
 * request simply takes them over.
 */
#include "game/world/ObjectPooling.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/IPooledObject.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectPooling);

Ref<ObjectPooling> ObjectPooling::Instance;

GameObject* ObjectPooling::Queue::Rotate() {
  // An empty ring would make the modulo below divide by zero.
  if (objects_.empty()) return nullptr;
  GameObject* o = objects_[front_].get();
  // With three copies front_ runs 0, 1, 2, 0, so the fourth request gets the first copy again.
  front_ = (front_ + 1) % objects_.size();
  return o;
}

std::vector<GameObject*> ObjectPooling::Queue::InOrder() const {
  std::vector<GameObject*> out;
  for (size_t i = 0; i < objects_.size(); ++i)
    out.push_back(objects_[(front_ + i) % objects_.size()].get());
  return out;
}

void ObjectPooling::awake() {
  Instance = this;
}

void ObjectPooling::start() {
  poolDictionary.clear();
  madeScales_.clear();
  for (const Pool& pool : pools) {
    Queue objectPool;
    for (int i = 0; i < pool.size; ++i) {
      GameObject* copy = Instantiate(pool.prefab);
      // A copy that could not be made is left out, so the ring can be shorter than pool.size.
      if (!copy) continue;
      copy->transform().setParent(&transform(), /*keepWorld=*/true);
      copy->setActive(false);
      madeScales_[copy] = copy->transform().localScale();
      objectPool.Enqueue(copy);
    }
    poolDictionary[pool.tag] = std::move(objectPool);
  }
  filled_ = true;
}

Vec3 ObjectPooling::MadeScale(const GameObject& copy) const {
  auto it = madeScales_.find(&copy);
  return it != madeScales_.end() ? it->second : copy.transform().localScale();
}

GameObject* ObjectPooling::SpawnFromPool(std::string_view tag, const Vec3& position,
                                         const Quat& rotation) {
  auto it = filled_ ? poolDictionary.find(tag) : poolDictionary.end();
  if (it == poolDictionary.end()) {
    Log::warning("Pool with tag " + std::string(tag) + " doesn't exist.");
    return nullptr;
  }
  // A copy something else destroyed is gone for good: its turn hands out nothing.
  GameObject* objectToSpawn = it->second.Rotate();
  if (!objectToSpawn) return nullptr;
  objectToSpawn->setActive(true);
  objectToSpawn->transform().setPosition(position);
  objectToSpawn->transform().setRotation(rotation);
  // The reset runs last, when the copy is already active and in place, so effects it restarts
  // begin at the new position.
  if (auto* pooled = objectToSpawn->getComponent<IPooledObject>()) pooled->OnObjectSpawn();
  ++handOuts_;
  return objectToSpawn;
}

}  // namespace game
