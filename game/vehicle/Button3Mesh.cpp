#include "game/vehicle/Button3Mesh.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Button3Mesh);

void Button3Mesh::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "Button3Mesh");
  carDriveAwaySound = &RequireComponent<AudioSource>("CarEngineDriveAway", "Button3Mesh");
}

void Button3Mesh::update() {
  GameController* gc = GameControllerScript.get();
  if (!gc) return;
  gc->turbo = 0.f;
  if (Input::pointerPressedThisFrame() && !isdown) {
    isdown = true;
    const std::string& state = gc->MainGameState;
    Camera* cam = Camera::main();
    if ((state == states::kPlaying || state == states::kInMenu) && gc->steering == 0.f && cam) {
      const Vec2 p = Input::pointerPosition();
      const Ray ray = cam->screenPointToRay(Vec3(p.x, p.y, 0.f));
      if (Physics::raycast(ray.origin, ray.direction, 1000.f, ~IgnoreMe, hit,
                           /*hitTriggers=*/true)) {
        gc->turbo = 1.f;
        gc->steering = 0.f;
        if (state == states::kInMenu && carDriveAwaySound) {
          carDriveAwaySound->volume = 0.2f;
          carDriveAwaySound->play();
        }
      }
    }
  }
  if (Input::pointerReleasedThisFrame()) isdown = false;
}

}  // namespace game
