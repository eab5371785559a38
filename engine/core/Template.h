#pragma once
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// What a spawner copies: a builder that makes a fresh hierarchy in a scene and
// returns its root. Content defines them; game fields hold them.
struct Template {
  std::string name;
  std::function<GameObject&(Scene&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of `t` in the active scene, placed in world space (or under
// `parent`, keeping that world placement). Awake runs once it is placed.
// Returns null (with an error line) for an empty template.
GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& t);
GameObject* Instantiate(const Template& t, Transform* parent);

}  // namespace engine
