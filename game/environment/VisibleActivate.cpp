/*
 * Runs one visibility check at start and repeats it on a timer, switching the object on when its
 * position falls inside the main camera's view.
 */
#include "game/environment/VisibleActivate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(VisibleActivate);

void VisibleActivate::start() {
  MakeVisible();
  invokeRepeating(
      "MakeVisible", [this] { MakeVisible(); }, kInterval, kInterval);
}

void VisibleActivate::MakeVisible() {
  if (gameObject().activeSelf()) return;
  const Camera* camera = Camera::main();  // the camera that draws the frame
  if (!camera) return;
  const Vec3 v = camera->worldToViewportPoint(transform().position());
  // Viewport x and y run from 0 to 1 across the picture, and z above 0 rejects points behind the
  // camera.
  if (v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f && v.z > 0.f)
    gameObject().setActive(true);
}

}  // namespace game
