#include "game/menus/SetResolution.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SetResolution);

Ref<SetResolution> SetResolution::instance;

void SetResolution::fields(FieldVisitor& v) {
  v.field("width", width);
  v.field("height", height);
  v.field("widthorig", widthorig);
  v.field("heightorig", heightorig);
}

int SetResolution::Reduced(int side) {
  return Mathf::RoundToInt(static_cast<float>(side) / kDivisor);
}

void SetResolution::awake() {
  if (!instance) {
    instance = this;
    SceneManager::dontDestroyOnLoad(gameObject());
  } else if (instance.get() != this) {
    setEnabled(false);
    Destroy(&gameObject());
    return;
  }
  // On the desktop the game's screen is its window (the whole display when full
  // screen): a size taken from the display would stretch a smaller window's picture.
  widthorig = Screen::windowWidth();
  heightorig = Screen::windowHeight();
  width = Reduced(widthorig);
  height = Reduced(heightorig);
}

}  // namespace game
