#pragma once
// Scene lookups for game code; they search the active scene and the objects that
// survive loads. Inactive objects are never found.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// A partner the scene must provide is missing: the frame loop stops the program
// with this one line.
class SceneFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

GameObject* Find(const std::string& name);
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsInLayer(int layer);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  SceneManager::forEachScene([&](Scene& s) {
    auto part = s.findObjectsOfType<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  });
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  SceneManager::forEachScene([&](Scene& s) {
    if (!found) found = s.findObjectOfType<T>(includeInactive);
  });
  return found;
}

// The active object `name`, or a SceneFault naming it and `who` needed it.
GameObject& RequireObject(const std::string& name, const std::string& who);
// Component T on the active object `name`, or a SceneFault.
template <class T>
T& RequireComponent(const std::string& name, const std::string& who) {
  GameObject& o = RequireObject(name, who);
  if (T* c = o.getComponent<T>()) return *c;
  throw SceneFault(who + ": object '" + name + "' has no " + T::kTypeName);
}
template <class T>
T& RequireComponent(GameObject& o, const std::string& who) {
  if (T* c = o.getComponent<T>()) return *c;
  throw SceneFault(who + ": object '" + o.name() + "' has no " + T::kTypeName);
}

void Destroy(GameObject* object, float delaySeconds = 0.f);
void Destroy(Component* component);

}  // namespace engine
