#include "game/menus/FPSTarget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/platform/Screen.h"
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
  // The reduced size is a render size scaled up to the window; whether the window
  // fills the display stays the player's choice.
  Screen::setResolution(keeper.width, keeper.height, Screen::fullScreen(),
                        Screen::currentResolution().refreshRate / 2);
}

}  // namespace game
