/*
 * Keeps the registered scene builders and switches between scenes. Load requests only record a
 * pending SceneLoad, and endOfFrame carries it out, so a scene isn't replaced while its own code
 * asks for the load. Each load passes through build, which leaves the new scene's build open, and
 * makeCurrent, which destroys the old scene and then closes that build to wake the new one. All
 * state sits in a single Manager.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Manager {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> current;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> staging;
  // While set, this takes precedence over current in activeScene(), so code run by a builder
  // creates its objects in the scene being built.
  Scene* buildTarget = nullptr;
  std::shared_ptr<SceneLoad> pending;
  // Tells endOfFrame whether to build and switch in one call or in two.
  bool syncPending = false;
  std::function<void(const std::string&)> loaded;
};

Manager& mgr() {
  // Created on first use, so scenes can be registered from static initialisers in any order.
  static Manager m;
  return m;
}

std::unique_ptr<Scene> build(const std::string& name) {
  Manager& m = mgr();
  EngineServices::resetForSceneLoad();
  auto scene = std::make_unique<Scene>(name);
  // Saved and restored so that a build started inside another builder returns to the outer scene.
  Scene* previous = m.buildTarget;
  m.buildTarget = scene.get();
  scene->beginBuild();
  // The name must be registered, since at() throws otherwise.
  m.builders.at(name)(*scene);
  m.buildTarget = previous;
  return scene;  // still building: awake runs when it becomes current
}

void makeCurrent(std::unique_ptr<Scene> next) {
  Manager& m = mgr();
  std::unique_ptr<Scene> old = std::move(m.current);
  // Set before the old scene goes, so that current already names the new scene when the old
  // objects' onDestroy runs.
  m.current = std::move(next);
  old.reset();  // the old scene's objects get onDisable/onDestroy before the new ones wake
  // Comes before endBuild, so timeSinceLevelLoad() reads 0 in the new scene's awake calls.
  Time::markLevelLoaded();
  m.buildTarget = m.current.get();
  m.current->endBuild();
  m.buildTarget = nullptr;
  if (m.loaded) m.loaded(m.current->name());
}

}  // namespace

void SceneManager::registerScene(const std::string& name, Builder builder) {
  mgr().builders[name] = std::move(builder);
}

bool SceneManager::hasScene(const std::string& name) {
  return mgr().builders.count(name) != 0;
}

std::vector<std::string> SceneManager::sceneNames() {
  std::vector<std::string> out;
  for (auto& [name, _] : mgr().builders) out.push_back(name);
  return out;
}

Scene& SceneManager::activeScene() {
  Manager& m = mgr();
  if (m.buildTarget) return *m.buildTarget;
  // Created on demand, so callers get a scene even before the first load.
  if (!m.current) m.current = std::make_unique<Scene>("Untitled");
  return *m.current;
}

bool SceneManager::hasActiveScene() {
  return mgr().buildTarget || mgr().current;
}

Scene& SceneManager::persistentScene() {
  Manager& m = mgr();
  if (!m.persistent) m.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *m.persistent;
}

void SceneManager::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    Log::error("SceneManager: no scene named '" + name + "'");
    return;
  }
  Manager& m = mgr();
  // Replaces any load still waiting: of two requests in one frame, the last one wins.
  m.pending = std::make_shared<SceneLoad>();
  m.pending->sceneName = name;
  m.syncPending = true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  if (!hasScene(name)) {
    Log::error("SceneManager: no scene named '" + name + "'");
    return load;
  }
  Manager& m = mgr();
  m.pending = load;
  m.syncPending = false;
  // Drops a scene built for an earlier background load that this one replaces.
  m.staging.reset();
  return load;
}

void SceneManager::reloadCurrent() {
  Manager& m = mgr();
  if (m.current) loadScene(m.current->name());
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
  // The whole hierarchy moves, even when the object passed in is a child.
  GameObject& root = object.transform().root().gameObject();
  Scene& from = root.scene();
  Scene& to = persistentScene();
  if (&from != &to) from.moveRootTo(root, to);
}

void SceneManager::setLoadedListener(std::function<void(const std::string&)> listener) {
  mgr().loaded = std::move(listener);
}

void SceneManager::forEachScene(const std::function<void(Scene&)>& fn) {
  Manager& m = mgr();
  if (m.persistent) fn(*m.persistent);
  if (m.current) fn(*m.current);
}

// Finishes a plain load in one call and a background load in two: the first builds into staging
// and sets progress to 0.9, the second, a frame later, switches and sets 1.
void SceneManager::endOfFrame() {
  Manager& m = mgr();
  if (!m.pending) return;
  std::shared_ptr<SceneLoad> load = m.pending;
  if (m.syncPending) {
    // Cleared before the switch, so a load requested by a waking object stays pending for the next
    // call. The local pointer keeps this SceneLoad alive meanwhile.
    m.pending.reset();
    makeCurrent(build(load->sceneName));
    load->progress = 1.f;
    load->stage = 2;
    load->isDone = true;
    return;
  }
  if (load->stage == 0) {
    m.staging = build(load->sceneName);
    load->stage = 1;
    load->progress = 0.9f;
    return;
  }
  m.pending.reset();
  makeCurrent(std::move(m.staging));
  load->stage = 2;
  load->progress = 1.f;
  load->isDone = true;
}

void SceneManager::loadImmediately(const std::string& name) {
  Manager& m = mgr();
  // Dropped so that an older request can't replace this scene at the end of the frame.
  m.pending.reset();
  m.staging.reset();
  makeCurrent(build(name));
}

// Ends the scenes but keeps the builders and the listener, so scenes can be loaded again
// afterwards.
void SceneManager::shutdown() {
  Manager& m = mgr();
  m.pending.reset();
  m.staging.reset();
  m.current.reset();
  m.persistent.reset();
  m.buildTarget = nullptr;
}

void SceneManager::clearRegistry() {
  mgr().builders.clear();
}

}  // namespace engine
