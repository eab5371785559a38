/*
 * Looks up the active scene's RenderSettings extension afresh on every call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/SceneManager.h"

namespace engine {

RenderSettings& RenderSettings::active() {
  return SceneManager::activeScene().extension<RenderSettings>();
}

}  // namespace engine
