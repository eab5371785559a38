#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Per-scene services (the physics world, the animators, the particles) hook into
// the frame loop through this; a scene makes each kind once, on demand.
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  virtual void afterInput() {}             // after the input devices were read (UI events)
  virtual void fixedStep(float /*dt*/) {}  // after the fixedUpdate of all components
  virtual void animate() {}                // after the routines resumed
  virtual void afterLateUpdate() {}
};

// A scene owns its game objects and runs their lifecycle stages.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Destroyed at the end of the frame with its children; Refs then read null.
  void destroy(GameObject& object);
  void destroy(GameObject& object, float delaySeconds);  // scaled seconds
  void destroy(Component& component);

  // Lookups skip inactive objects unless they say otherwise.
  GameObject* find(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  std::vector<GameObject*> objectsOnLayer(int layer, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  Component* findComponentByTypeName(const std::string& typeName) const;  // active only
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T& extension() {
    auto it = extensions_.find(std::type_index(typeid(T)));
    if (it != extensions_.end()) return static_cast<T&>(*it->second);
    auto ext = std::make_unique<T>(*this);
    T& ref = *ext;
    extensions_.emplace(std::type_index(typeid(T)), std::move(ext));
    extensionOrder_.push_back(&ref);
    return ref;
  }
  template <class T>
  T* findExtension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // While building (a scene builder or a template runs), awake and onEnable wait
  // until the build ends, so they see the designer values.
  bool building() const { return buildDepth_ > 0; }
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  // Frame stages, in the frame loop's order.
  void runAfterInput();
  void runStart();
  void runFixedUpdate(float dt);
  void runUpdate();
  void runAnimate();
  void runLateUpdate();
  // End of frame: delayed destroys that are due, then everything queued.
  void flushDestroyed();
  void destroyAll();

  // Moves a root object and its hierarchy into `other` (objects that survive loads).
  void moveRootTo(GameObject& root, Scene& other);

  void internalComponentAdded(Component& c);
  void internalQueueStart(Component& c);

 private:
  void collectSubtree(GameObject& o, std::vector<GameObject*>& out);
  void destroyNow(std::vector<GameObject*>& roots);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> frameComponents_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startBatch_;  // the batch being started, kept for its room
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct TimedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
  std::vector<SceneExtension*> extensionOrder_;
  int buildDepth_ = 0;
  bool tearingDown_ = false;
};

// Builds within a scene: awake and onEnable run when the scope ends.
class BuildScope {
 public:
  explicit BuildScope(Scene& s) : scene_(s) { scene_.beginBuild(); }
  ~BuildScope() { scene_.endBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Scene& scene_;
};

}  // namespace engine
