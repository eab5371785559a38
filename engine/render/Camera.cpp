/*
 * Turns a camera's transform, field of view and Screen's render size into matrices, and maps
 * points between world, viewport and screen. The screen conversions only scale to or from viewport
 * coordinates and leave the rest to the viewport ones, which share the same tangent of half the
 * field of view. Enabling a camera enters it in Registry<Camera>, which main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

// The first enabled camera is only remembered while the loop goes on, so a tagged one later in the
// registry still wins.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry<Camera>::all()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

Mat4 Camera::viewMatrix() const {
  // The engine's axes are left-handed (+z forward); GL's eye looks down -z.
  const Mat4 world =
      glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The flip is applied last, after the world is brought into camera space: a point 5 ahead ends
  // at z = -5.
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  const float fov = std::clamp(fieldOfView, 0.01f, 179.f);
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the far plane beyond the near one; equal planes would make the projection divide by
  // zero.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(fov * Mathf::kDeg2Rad, aspect(), nearPlane, farPlane);
}

// The result has z = 1 rather than unit length, so multiplying it by a depth lands exactly at that
// depth. With 90 degrees and aspect 2, viewport (1, 0.5) gives (2, 0, 1).
Vec3 Camera::cameraSpaceDirection(float vx, float vy) const {
  const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.f) * 0.5f * Mathf::kDeg2Rad);
  return Vec3((2.f * vx - 1.f) * tanHalf * aspect(), (2.f * vy - 1.f) * tanHalf, 1.f);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.f) * 0.5f * Mathf::kDeg2Rad);
  // Behind the camera the point mirrors through the centre (z < 0 tells).
  const float z = std::abs(local.z) < 1e-12f ? 1e-12f : local.z;
  // Only the divisor is kept off zero; the returned z is the true depth, which
  // viewportToWorldPoint() needs to get back to the point.
  return Vec3(0.5f + 0.5f * local.x / (z * tanHalf * aspect()),
              0.5f + 0.5f * local.y / (z * tanHalf), local.z);
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
  const Vec3 local = cameraSpaceDirection(viewport.x, viewport.y) * viewport.z;
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
  return Vec3(screen.x / std::max(1, Screen::width()), screen.y / std::max(1, Screen::height()),
              screen.z);
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
  return Vec3(viewport.x * Screen::width(), viewport.y * Screen::height(), viewport.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const Vec3& viewport) const {
  const Vec3 local = cameraSpaceDirection(viewport.x, viewport.y);
  const Quat rot = transform().rotation();
  // Because local has z = 1, scaling it by nearClipPlane starts the ray on the near plane, not at
  // the eye.
  return Ray{transform().position() + rot * (local * nearClipPlane), glm::normalize(rot * local)};
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
  return viewportPointToRay(screenToViewportPoint(screen));
}

void Camera::onEnable() {
  Registry<Camera>::add(this);
}
void Camera::onDisable() {
  Registry<Camera>::remove(this);
}
Camera::~Camera() {
  // The registry holds plain pointers that main() follows, so a destroyed camera must not stay in
  // it.
  Registry<Camera>::remove(this);
}

}  // namespace engine
