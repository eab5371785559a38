#include "content/Scenes.h"

#include "content/PlaceholderScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes() {
  engine::SceneManager::registerScene("Placeholder", buildPlaceholderScene);
}

std::string defaultSceneName() { return "Placeholder"; }

}  // namespace content
