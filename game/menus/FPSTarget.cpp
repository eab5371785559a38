#include "game/menus/FPSTarget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderScale.h"
#include "game/menus/SetResolution.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(FPSTarget);

void FPSTarget::awake() {
  SetResolution = &RequireComponent<game::SetResolution>("Resolution", "FPSTarget");
  Apply(*SetResolution);
}

void FPSTarget::Apply(const game::SetResolution& keeper) {
  Screen::setVSyncCount(kVSyncCount);
  Screen::setTargetFrameRate(kTargetFrameRate);
  Screen::setRenderFrameInterval(1);
  // The reduced size is the 3D scene's, scaled up to the window; the HUD keeps every
  // pixel, the display keeps its mode, and whether the window fills the display
  // stays the player's choice.
  RenderScale::setFixedSize(keeper.width, keeper.height);
}

}  // namespace game
