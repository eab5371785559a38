/*
 * Declares the scene object that owns a transform and a list of components, with typed searches
 * over itself, its children and its parents. The searches use dynamic_cast, so asking for a base
 * class also finds components derived from it. They return plain pointers while the object keeps
 * ownership.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31

  // The object's own switch, which can be true while an inactive parent keeps activeInHierarchy
  // false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  // Destroy has been called on it (or a parent); it goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Builds the component from the arguments and attaches it before returning. The pointer is
  // non-owning and stays valid only as long as the component exists.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }

  // The first match in the order the components were added, or null. The component's own enabled
  // state is not looked at.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // An inactive object cuts off its whole branch, which loses nothing because children of an
    // inactive parent are inactive too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // The same into `out` (emptied first), so that a caller can keep its storage.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    collectInChildren<T>(out, includeInactive);
  }
  // Starts with this object and climbs to the root; the nearest match wins, and inactive objects
  // are searched as well.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* componentByTypeName(const std::string& typeName) const;

  // Engine bookkeeping.
  void internalParentChanged();
  void internalSetScene(Scene* s) { scene_ = s; }
  void internalMarkDestroyPending() { destroyPending_ = true; }
  // Hands the component over to the caller, or returns null if it is not attached here.
  std::unique_ptr<Component> internalDetach(Component& c);

 private:
  void attach(std::unique_ptr<Component> c);
  void refreshHierarchyActive();
  // Appends without clearing, because the recursion gathers the whole branch into one vector. The
  // public overloads supply an empty one.
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject().template collectInChildren<T>(out, includeInactive);
  }

  // A pointer rather than a reference, so that internalSetScene can move the object to another
  // scene.
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Declared before components_, so it is destroyed after them: members go in reverse order, and a
  // component's destructor still finds the transform alive.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
