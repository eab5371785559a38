/*
 * Derives a projector's world-to-clip matrix from its transform and lens settings, and lists the
 * projector while it is enabled.
 */
#include "engine/render/Projector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Projector);

Mat4 Projector::viewProjection() const {
  // Position and rotation only, so the object's scale cannot stretch the pool.
  const Mat4 world =
      glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  // Forward is +z here, while glm::perspective by default looks along -z.
  const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
  const float nearPlane = std::max(nearClipPlane, 1e-3f);
  // The clamps keep the matrix finite: near 0.1 with far 0 gives a far plane at 0.101.
  const Mat4 proj = glm::perspective(std::clamp(fieldOfView, 0.1f, 179.f) * Mathf::kDeg2Rad,
                                     std::max(aspectRatio, 1e-3f), nearPlane,
                                     std::max(farClipPlane, nearPlane * 1.01f));
  return proj * view;
}

float Projector::strength() const {
  return material ? material->getFloat("_IntenceVal") : 0.f;
}

void Projector::onEnable() {
  Registry<Projector>::add(this);
}
void Projector::onDisable() {
  Registry<Projector>::remove(this);
}
Projector::~Projector() {
  // Covers destruction while still listed; a repeated removal has no effect.
  Registry<Projector>::remove(this);
}

}  // namespace engine
