/*
 * Ties each scene's name to the function that builds it and picks the scene a plain start opens.
 * The default must be one of the names registered here, so renaming "Intro" means changing both
 * functions.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/IconScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/PlaceholderScene.h"
#include "content/scenes/RenderDemoScene.h"
#include "content/scenes/SampleScene.h"
#include "content/scenes/TestTrackScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes() {
  engine::SceneManager::registerScene("Placeholder", buildPlaceholderScene);
  engine::SceneManager::registerScene("TestTrack", buildTestTrackScene);
  engine::SceneManager::registerScene("RenderDemo", buildRenderDemoScene);
  engine::SceneManager::registerScene("KVR_SampleScene", buildSampleScene);
  engine::SceneManager::registerScene("Intro", buildIntroScene);
  engine::SceneManager::registerScene("Icon", buildIconScene);
}

std::string defaultSceneName() {
  return "Intro";
}

}  // namespace content
