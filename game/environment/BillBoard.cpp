/*
 * Turns its object by the camera's rotation in the late update, using only the camera's
 * orientation and not its position.
 */
#include "game/environment/BillBoard.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(BillBoard);

Vec3 BillBoard::GetAxis(Axis refAxis) {
  switch (refAxis) {
    case Axis::down:
      return Vec3(0.f, -1.f, 0.f);
    case Axis::left:
      return Vec3(-1.f, 0.f, 0.f);
    case Axis::right:
      return Vec3(1.f, 0.f, 0.f);
    case Axis::forward:
      return Vec3(0.f, 0.f, 1.f);
    case Axis::back:
      return Vec3(0.f, 0.f, -1.f);
    case Axis::up:
    default:
      return Vec3(0.f, 1.f, 0.f);
  }
}

void BillBoard::awake() {
  // Looked up once: without a main camera at this point lateUpdate() does nothing until something
  // sets the reference.
  if (!referenceCamera) referenceCamera = Camera::main();
}

void BillBoard::lateUpdate() {
  // A scene without a camera draws nothing: there is nothing to face.
  if (!referenceCamera) return;
  const Quat r = referenceCamera->transform().rotation();
  // For an unturned camera the look target lies one unit towards -Z, or +Z with reverseFace.
  const Vec3 facing = reverseFace ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 0.f, -1.f);
  transform().lookAt(transform().position() + r * facing, r * GetAxis(axis));
}

}  // namespace game
