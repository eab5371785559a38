/*
 * Requests a fixed full-screen display mode once at start; nothing in this class repeats the
 * request.
 */
#include "game/menus/CameraResolution.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Screen.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(CameraResolution);

void CameraResolution::start() {
  Screen::setResolution(kWidth, kHeight, /*fullScreen=*/true, kRefreshRate);
}

}  // namespace game
