/*
 * Keeps the cached activeInHierarchy flag in step with the object's own switch and its parents,
 * and moves components in and out of the object's ownership. Both setActive and a change of parent
 * end in refreshHierarchyActive, which tells the components and then walks down the children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer <= 31);
  if (layer == layer_) return;
  layer_ = std::clamp(layer, 0, 31);
  for (auto& c : components_) c->onLayerChanged();
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  refreshHierarchyActive();
}

void GameObject::internalParentChanged() { refreshHierarchyActive(); }

// Reads the parent's cached flag instead of climbing to the root, so a parent must store its new
// value before its children are refreshed. The recursion at the end keeps that order.
void GameObject::refreshHierarchyActive() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) {
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!now) c->internalObjectDeactivated();
      c->internalRefreshActive();
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().refreshHierarchyActive();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component stored before the scene hears of it, so the scene receives
  // a component already in place.
  raw->internalSetOwner(this);
  components_.push_back(std::move(c));
  scene_->internalComponentAdded(*raw);
}

// Ownership passes to the caller; the result is null when the component is not on this object.
std::unique_ptr<Component> GameObject::internalDetach(Component& c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> out = std::move(*it);
  components_.erase(it);
  return out;
}

Component* GameObject::componentByTypeName(const std::string& typeName) const {
  for (const auto& c : components_)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

}  // namespace engine
