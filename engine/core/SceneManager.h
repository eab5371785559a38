#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Progress of a background scene load; done once the new scene has replaced the old.
struct SceneLoad {
  std::string sceneName;
  bool isDone = false;
  float progress = 0.f;
  int stage = 0;  // 0 queued, 1 built, 2 switched
};

// The engine's scene service: scenes are builders registered by name. Loads
// happen between frames; objects marked to survive move across.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void registerScene(const std::string& name, Builder builder);
  static bool hasScene(const std::string& name);
  static std::vector<std::string> sceneNames();

  // The current scene: the one being built while a builder runs.
  static Scene& activeScene();
  static bool hasActiveScene();
  // Objects that survive loads live here.
  static Scene& persistentScene();

  // Replaces the current scene at the end of this frame.
  static void loadScene(const std::string& name);
  // Builds in the background over the next frames; poll isDone.
  static std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  static void reloadCurrent();
  static void dontDestroyOnLoad(GameObject& object);

  // Called with the scene's name whenever a scene has finished loading.
  static void setLoadedListener(std::function<void(const std::string&)> listener);

  // Frame loop: every scene to run, and the end-of-frame load step.
  static void forEachScene(const std::function<void(Scene&)>& fn);
  static void endOfFrame();
  // Builds `name` right now and makes it current (start-up and tests).
  static void loadImmediately(const std::string& name);
  static void shutdown();
  static void clearRegistry();
};

}  // namespace engine
