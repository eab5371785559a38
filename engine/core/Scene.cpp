/*
 * Runs the lifecycle of one scene's objects: creation, awake, start, the per-frame calls,
 * destruction and moves to another scene. A new component wakes at once, or waits in pendingAwake_
 * until the outermost endBuild; after that runStart must start it before any update stage calls
 * it. The destroy calls only queue, and flushDestroyed does the deleting, so the raw pointers in
 * frameComponents_ have to be dropped there before their components go.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  destroyAll();
  // Extensions go after the objects, newest first, so components can unregister.
  while (!extensionOrder_.empty()) {
    SceneExtension* e = extensionOrder_.back();
    extensionOrder_.pop_back();
    // The map has no order of its own and extensionOrder_ holds no keys, so the entry is found by
    // its pointer.
    for (auto it = extensions_.begin(); it != extensions_.end(); ++it) {
      if (it->second.get() == e) {
        extensions_.erase(it);
        break;
      }
    }
  }
}

// The returned reference stays valid as objects_ grows, because the vector moves only the owning
// pointers, not the objects.
GameObject& Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) o.transform().setParent(parent, /*keepWorld=*/false);
  return o;
}

// Marks the whole subtree but queues only its top, as destroyNow collects the children again. A
// second call on any marked object returns early.
void Scene::destroy(GameObject& object) {
  if (tearingDown_ || object.destroyPending()) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) o->internalMarkDestroyPending();
  destroyQueue_.push_back(&object);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.f) {
    destroy(object);
    return;
  }
  // The object stays unmarked until it is due. At time 10.0 a delay of 2.5 stores 12.5, and the
  // first flushDestroyed that sees that time passes it to destroy().
  timedDestroys_.push_back({&object, Time::timeExact() + delaySeconds});
}

void Scene::destroy(Component& component) {
  if (tearingDown_ || component.destroyed()) return;
  // Nothing is marked here, so a component can be queued twice; flushDestroyed skips the second
  // entry.
  componentDestroyQueue_.push_back(&component);
}

GameObject* Scene::find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::objectsOnLayer(int layer, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if ((includeInactive || o->activeInHierarchy()) && o->layer() == layer) out.push_back(o.get());
  return out;
}

Component* Scene::findComponentByTypeName(const std::string& typeName) const {
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    // A disabled match doesn't end the search; later objects are still tried.
    if (Component* c = o->componentByTypeName(typeName))
      if (c->enabled()) return c;
  }
  return nullptr;
}

void Scene::endBuild() {
  // Only the outermost build wakes anything: with two nested builds the first call brings the
  // depth from 2 to 1 and returns.
  if (--buildDepth_ > 0) return;
  // Swap first: awake may build templates of its own.
  std::vector<Ref<Component>> pending;
  pending.swap(pendingAwake_);
  // An entry reads null if its component was deleted in the meantime.
  for (auto& ref : pending)
    if (Component* c = ref.get()) c->internalRefreshActive();
}

void Scene::internalComponentAdded(Component& c) {
  // Registered even while building; the update stages pass over it until it has started.
  if (c.wantsFrameCalls()) frameComponents_.push_back(&c);
  if (building())
    pendingAwake_.push_back(&c);
  else
    c.internalRefreshActive();
}

void Scene::internalQueueStart(Component& c) {
  pendingStart_.push_back(&c);
}

void Scene::runAfterInput() {
  // Indexed, with the size read each turn, because a callback may create an extension and grow the
  // vector. The new one still runs in this pass.
  for (size_t i = 0; i < extensionOrder_.size(); ++i) extensionOrder_[i]->afterInput();
}

void Scene::runStart() {
  if (pendingStart_.empty()) return;
  // Components queued while starting wait for the next frame. Both lists keep their
  // room: objects switched on again (a pool's) queue without allocating.
  std::vector<Ref<Component>> batch;
  // The first swap takes the spare buffer and the second trades it for the queue. The batch then
  // holds the queued components, and pendingStart_ is empty but has room for whatever
  // internalStart queues.
  batch.swap(startBatch_);
  batch.swap(pendingStart_);
  for (auto& ref : batch) {
    Component* c = ref.get();
    // The state may have changed since queueing, so a component that is disabled by now leaves the
    // batch without being started.
    if (c && !c->started() && c->liveEnabled() && !c->destroyed()) c->internalStart();
  }
  batch.clear();
  // Hands the emptied buffer back as the spare for the next call.
  if (startBatch_.capacity() < batch.capacity()) startBatch_.swap(batch);
}

void Scene::runFixedUpdate(float dt) {
  // The count is fixed before the loop, so components added by a callback wait for the next pass.
  // Indexing stays valid if that growth reallocates the vector.
  const size_t n = frameComponents_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = frameComponents_[i];
    if (c->started() && c->liveEnabled()) c->fixedUpdate();
  }
  for (size_t i = 0; i < extensionOrder_.size(); ++i) extensionOrder_[i]->fixedStep(dt);
}

void Scene::runUpdate() {
  const size_t n = frameComponents_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = frameComponents_[i];
    // Tested at each component's turn, so one that was disabled earlier in this pass is already
    // skipped.
    if (c->started() && c->liveEnabled()) c->update();
  }
}

void Scene::runAnimate() {
  for (size_t i = 0; i < extensionOrder_.size(); ++i) extensionOrder_[i]->animate();
}

void Scene::runLateUpdate() {
  const size_t n = frameComponents_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = frameComponents_[i];
    if (c->started() && c->liveEnabled()) c->lateUpdate();
  }
  for (size_t i = 0; i < extensionOrder_.size(); ++i) extensionOrder_[i]->afterLateUpdate();
}

void Scene::collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  // Parents go in before their children, which is also the order of the callbacks in destroyNow.
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collectSubtree(c->gameObject(), out);
}

// Tears down whole hierarchies in four steps: callbacks, unlinking from surviving parents,
// dropping the frame pointers, deletion. No object is deleted until every callback has run, so
// callbacks can still reach the other doomed objects.
void Scene::destroyNow(std::vector<GameObject*>& roots) {
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots) collectSubtree(*r, doomed);
  for (GameObject* o : doomed) {
    // Needed for roots from destroyAll, which never went through destroy().
    o->internalMarkDestroyPending();
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->destroyed()) continue;
      // Marked before the callbacks, so destroying the component again from inside one has no
      // effect.
      c->internalMarkDestroyed();
      if (c->liveEnabled()) c->onDisable();
      // A component that never awoke gets no onDestroy.
      if (c->awoken()) c->onDestroy();
      c->internalCancelRoutines();
    }
  }
  for (GameObject* r : roots) {
    Transform* p = r->transform().parent();
    // A surviving parent must not keep a deleted child in its list. If the parent is going too,
    // the link can stay.
    if (p && !p->gameObject().destroyPending()) r->transform().setParent(nullptr, false);
  }
  // Has to come before the objects are erased, since the test reads each component.
  std::erase_if(frameComponents_, [](Component* c) { return c->destroyed(); });
  std::unordered_set<GameObject*> gone(doomed.begin(), doomed.end());
  std::erase_if(objects_,
                [&](const std::unique_ptr<GameObject>& o) { return gone.count(o.get()) != 0; });
}

void Scene::flushDestroyed() {
  if (!timedDestroys_.empty()) {
    const double now = Time::timeExact();
    for (auto& t : timedDestroys_) {
      if (!t.object) continue;
      // The tolerance absorbs rounding in summed frame times: an object due at 12.5 also goes when
      // the clock reads 12.4999999999.
      if (now + 1e-9 >= t.at) {
        destroy(*t.object);
        // An emptied Ref marks the entry as handled; the erase below also drops entries whose
        // object went earlier.
        t.object.reset();
      }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
  }
  // onDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapping leaves the member queue empty, so what the callbacks queue is handled in the next
    // turn of the loop.
    comps.swap(componentDestroyQueue_);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroyed()) continue;
      c->internalMarkDestroyed();
      if (c->liveEnabled()) c->onDisable();
      if (c->awoken()) c->onDestroy();
      c->internalCancelRoutines();
      // The raw pointer must go before internalDetach deletes the component.
      std::erase(frameComponents_, c);
      c->gameObject().internalDetach(*c);  // the returned owner deletes it here
    }
    std::vector<Ref<GameObject>> queued;
    queued.swap(destroyQueue_);
    std::vector<GameObject*> roots;
    for (auto& ref : queued) {
      GameObject* o = ref.get();
      if (!o) continue;
      // A child whose parent also goes is handled with the parent.
      bool coveredByParent = false;
      // Both can be queued when a child is destroyed first and its parent later. With A and its
      // child B queued, only A becomes a root, and destroyNow reaches B through it.
      for (Transform* p = o->transform().parent(); p; p = p->parent())
        for (auto& other : queued)
          if (other.get() == &p->gameObject()) coveredByParent = true;
      if (!coveredByParent) roots.push_back(o);
    }
    if (!roots.empty()) destroyNow(roots);
  }
}

void Scene::destroyAll() {
  if (objects_.empty()) return;
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  // Makes destroy() ignore calls from the callbacks, as everything here is going already.
  tearingDown_ = true;
  destroyNow(roots);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  timedDestroys_.clear();
  pendingStart_.clear();
  // A scene dropped before its endBuild still has entries here.
  pendingAwake_.clear();
  tearingDown_ = false;
}

// Hands over the owning pointers, so the objects keep their addresses. Frame registrations move
// along, or this scene would go on calling components it no longer owns.
void Scene::moveRootTo(GameObject& root, Scene& other) {
  if (&other == this) return;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
  for (auto& up : objects_) {
    if (!up || !moving.count(up.get())) continue;
    GameObject* o = up.get();
    o->internalSetScene(&other);
    // Leaves a null slot behind; those are erased after the loop, since erasing here would upset
    // the iteration.
    other.objects_.push_back(std::move(up));
    for (const auto& c : o->components()) {
      if (c->wantsFrameCalls()) {
        std::erase(frameComponents_, c.get());
        other.frameComponents_.push_back(c.get());
      }
      // Queued again in the new scene because this scene's own queue is lost if it is torn down
      // before its next runStart.
      if (!c->started() && c->liveEnabled()) other.internalQueueStart(*c);
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

}  // namespace engine
