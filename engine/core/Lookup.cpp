/*
 * Spreads name, tag and layer lookups over the scenes SceneManager visits, and offers creation and
 * destruction on top of them. Single lookups keep the first match and try the active scene once
 * more if there was none; the list lookups join the results scene by scene.
 */
#include "engine/core/Lookup.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {

GameObject* Find(const std::string& name) {
  GameObject* found = nullptr;
  SceneManager::forEachScene([&](Scene& s) {
    if (!found) found = s.find(name);
  });
  if (!found && SceneManager::hasActiveScene()) found = SceneManager::activeScene().find(name);
  return found;
}

GameObject* FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  SceneManager::forEachScene([&](Scene& s) {
    if (!found) found = s.findWithTag(tag);
  });
  if (!found && SceneManager::hasActiveScene())
    found = SceneManager::activeScene().findWithTag(tag);
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  SceneManager::forEachScene([&](Scene& s) {
    auto part = s.findAllWithTag(tag);
    out.insert(out.end(), part.begin(), part.end());
  });
  return out;
}

std::vector<GameObject*> FindGameObjectsInLayer(int layer) {
  std::vector<GameObject*> out;
  SceneManager::forEachScene([&](Scene& s) {
    auto part = s.objectsOnLayer(layer);
    out.insert(out.end(), part.begin(), part.end());
  });
  return out;
}

// For partners a scene cannot do without. Within a frame, FrameLoop catches the SceneFault and
// stops the game, so callers need no null check.
GameObject& RequireObject(const std::string& name, const std::string& who) {
  if (GameObject* o = Find(name)) return *o;
  throw SceneFault(who + ": the scene has no active object '" + name + "'");
}

void Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  object->scene().destroy(*object, delaySeconds);
}

void Destroy(Component* component) {
  if (!component) return;
  component->scene().destroy(*component);
}

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  if (!t) {
    Log::error("Instantiate: template '" + t.name + "' is empty");
    return nullptr;
  }
  Scene& scene = SceneManager::activeScene();
  // Lives until the function returns, so it spans parenting and placing as well as the build.
  BuildScope scope(scene);
  GameObject& root = t.build(scene);
  if (parent) root.transform().setParent(parent, /*keepWorld=*/false);
  // Set last, so the given pose replaces what the template and the new parent produced.
  root.transform().setPositionAndRotation(position, rotation);
  return &root;
}

GameObject* Instantiate(const Template& t) {
  return Instantiate(t, Vec3(0.f), identityQuat());
}

// Unlike the overload without a parent, which places the copy at the origin, this one leaves the
// root's pose as the template built it.
GameObject* Instantiate(const Template& t, Transform* parent) {
  // Lets the other overload log the error and return null.
  if (!t) return Instantiate(t);
  Scene& scene = SceneManager::activeScene();
  BuildScope scope(scene);
  GameObject& root = t.build(scene);
  if (parent) root.transform().setParent(parent, /*keepWorld=*/false);
  return &root;
}

}  // namespace engine
