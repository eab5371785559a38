/*
 * Ties scene names to the functions that build them; the default has to be one of the names
 * registered here.
 */
#include "content/Scenes.h"

#include "content/PlaceholderScene.h"
#include "content/scenes/TestTrackScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes() {
  engine::SceneManager::registerScene("Placeholder", buildPlaceholderScene);
  engine::SceneManager::registerScene("TestTrack", buildTestTrackScene);
}

std::string defaultSceneName() {
  return "Placeholder";
}

}  // namespace content
