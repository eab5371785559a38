/*
 * Runs the intro's fade and its scene change side by side, both begun in awake(). The clip drives
 * colorAlpha, which fields() exposes by name, and update() copies it to the image each frame.
 */
#include "game/flow/IntroBlackScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RawImage.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(IntroBlackScreen);

void IntroBlackScreen::fields(FieldVisitor& v) {
  v.field("colorAlpha", colorAlpha);
}

void IntroBlackScreen::awake() {
  const char* who = "IntroBlackScreen";
  RawImage = &RequireComponent<engine::RawImage>(gameObject(), who);
  RequireComponent<Animator>(gameObject(), who).Play("introblackscreen", -1, 0.f);
  startRoutine("LoadGame", LoadGame());
}

void IntroBlackScreen::update() {
  if (engine::RawImage* image = RawImage.get()) image->color.a = colorAlpha;
}

Routine IntroBlackScreen::LoadGame() {
  // The wait counts from the routine's start in awake(), not from the fade's end, so the clip's
  // length doesn't move the load.
  co_await WaitSeconds{3.f};
  // The engine switches scenes once the load is done; this object goes with the intro.
  const std::shared_ptr<SceneLoad> load = SceneManager::loadSceneAsync(kGameScene);
  while (!load->isDone) co_await NextFrame{};
}

}  // namespace game
