/*
 * Decides whether a press hits the car and turns such a press into a one-frame turbo. update and
 * outside callers share one verdict per frame through TakesThisPress, which runs judgePress and
 * its raycast at most once per frame. isdown marks a press in progress and blocks a new one until
 * the release.
 */
#include "game/vehicle/Button3Mesh.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/ScreenHalfControl.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Button3Mesh);

void Button3Mesh::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "Button3Mesh");
  carDriveAwaySound = &RequireComponent<AudioSource>("CarEngineDriveAway", "Button3Mesh");
}

bool Button3Mesh::TakesThisPress() {
  // The stored verdict has to outlast the change of isdown in update: a later caller in the same
  // frame would otherwise be refused by judgePress.
  if (judgedFrame_ != Time::frameCount()) {
    judgedFrame_ = Time::frameCount();
    takesPress_ = judgePress();
  }
  return takesPress_;
}

bool Button3Mesh::judgePress() {
  GameController* gc = GameControllerScript.get();
  if (!gc || !Input::pointerPressedThisFrame() || isdown) return false;
  const std::string& state = gc->MainGameState;
  Camera* cam = Camera::main();
  if ((state != states::kPlaying && state != states::kInMenu) || gc->steering != 0.f || !cam)
    return false;
  const Vec2 p = Input::pointerPosition();
  // In the menu a press on a menu widget (an open panel, a button) is the widget's;
  // the screen halves under everything are the car's own controls.
  if (state == states::kInMenu) {
    const GameObject* widget = UiSystem::handlerAt(p);
    if (widget && !widget->getComponent<Button1>() && !widget->getComponent<Button2>())
      return false;
  }
  const Ray ray = cam->screenPointToRay(Vec3(p.x, p.y, 0.f));
  // The mask is inverted, so layers set in IgnoreMe are the ones the ray passes through.
  return Physics::raycast(ray.origin, ray.direction, 1000.f, ~IgnoreMe, hit, /*hitTriggers=*/true);
}

void Button3Mesh::update() {
  GameController* gc = GameControllerScript.get();
  if (!gc) return;
  gc->turbo = 0.f;
  if (Input::pointerPressedThisFrame() && !isdown) {
    // Asked before isdown is set, since judgePress refuses any press while it is true.
    const bool onCar = TakesThisPress();
    isdown = true;
    if (onCar) {
      gc->turbo = 1.f;
      gc->steering = 0.f;
      if (gc->MainGameState == states::kInMenu && carDriveAwaySound) {
        carDriveAwaySound->volume = 0.2f;
        carDriveAwaySound->play();
      }
    }
  }
  if (Input::pointerReleasedThisFrame()) isdown = false;
}

}  // namespace game
