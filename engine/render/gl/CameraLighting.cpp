#include "engine/render/gl/CameraLighting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/DrawState.h"

namespace engine::gl {

void CameraLighting::prepare(const Camera& camera, RenderSettings* settings) {
  const Vec3 eye = camera.transform().position();
  CameraUniforms& u = uniforms_;
  u.viewProj = camera.projectionMatrix() * camera.viewMatrix();
  u.eye = eye;
  const bool fog = settings && settings->fog;
  u.fogColor = fog ? Vec3(settings->fogColor) : Vec3(0.f);
  u.fogDensity = fog ? std::max(0.f, settings->fogDensity) : 0.f;
  u.ambient = settings ? Vec3(settings->ambientLight) : Vec3(0.2f);
  Light* sun = settings ? settings->sun.get() : nullptr;
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  u.sunDir = sun ? glm::normalize(sun->transform().forward()) : Vec3(0.f, -1.f, 0.f);
  u.sunColor = sun ? Vec3(sun->color) * sun->intensity : Vec3(0.f);

  // This frame's further lights and projectors, nearest first; each batch then
  // takes the ones that reach it, so a pixel pays only for the light it gets.
  frameLights_.clear();
  std::vector<std::pair<float, Light*>> lights;
  for (Light* l : Registry<Light>::all())
    if (l != sun && l->isActiveAndEnabled() && l->intensity > 0.f)
      lights.push_back({l->type == LightType::Directional
                            ? -1.f
                            : glm::distance(eye, l->transform().position()) - l->range,
                        l});
  std::stable_sort(lights.begin(), lights.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const Frustum view(camera.projectionMatrix() * camera.viewMatrix());
  for (const auto& [weight, light] : lights) {
    const Light& l = *light;
    LocalLight slot;
    const bool directional = l.type == LightType::Directional;
    const float type = directional ? 0.f : l.type == LightType::Point ? 1.f : 2.f;
    slot.a = Vec4(directional ? glm::normalize(l.transform().forward()) : l.transform().position(),
                  type);
    slot.b = Vec4(Vec3(l.color) * l.intensity, std::max(l.range, 1e-3f));
    slot.c = Vec4(glm::normalize(l.transform().forward()),
                  std::cos(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * Mathf::kDeg2Rad));
    slot.reach = directional ? LightReach::all()
                             : LightReach::ball(l.transform().position(), std::max(l.range, 1e-3f));
    if (!directional && !view.sees(slot.reach.box)) continue;
    frameLights_.push_back(slot);
  }
  RenderStats::lastFrame().lights = static_cast<int>(frameLights_.size());

  frameProjectors_.clear();
  std::vector<std::pair<float, Projector*>> projectors;
  for (Projector* p : Registry<Projector>::all())
    if (p->isActiveAndEnabled() && p->material && p->strength() > 0.f)
      projectors.push_back({glm::distance(eye, p->transform().position()), p});
  std::stable_sort(projectors.begin(), projectors.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, projector] : projectors) {
    const Projector& p = *projector;
    LocalLight slot;
    slot.matrix = p.viewProjection();
    slot.reach = LightReach::projection(slot.matrix);
    if (!view.sees(slot.reach.box)) continue;
    const Color tint = colorOr(*p.material, "_Color", Color(1.f));
    slot.b = Vec4(Vec3(tint) * tint.a * p.strength(), std::max(p.farClipPlane, 1e-3f));
    slot.a = Vec4(p.transform().position(), std::max(0.1f, floatOr(*p.material, "_Falloff", 1.5f)));
    frameProjectors_.push_back(slot);
  }
  RenderStats::lastFrame().projectors = static_cast<int>(frameProjectors_.size());
}

void CameraLighting::select(const Bounds& bounds, LocalSelection& out) const {
  out = LocalSelection{};
  for (const LocalLight& l : frameLights_) {
    if (out.lightCount == kMaxLights) break;
    if (l.reach.reaches(bounds)) out.lights[static_cast<size_t>(out.lightCount++)] = &l;
  }
  // Uploaded directional first, then point, then spot, as the program expects.
  std::stable_sort(out.lights.begin(), out.lights.begin() + out.lightCount,
                   [](const LocalLight* x, const LocalLight* y) { return x->a.w < y->a.w; });
  for (int i = 0; i < out.lightCount; ++i)
    ++out.perKind[static_cast<size_t>(
        std::clamp(static_cast<int>(out.lights[static_cast<size_t>(i)]->a.w + 0.5f), 0, 2))];
  for (const LocalLight& p : frameProjectors_) {
    if (out.projectorCount == kMaxProjectors) break;
    if (p.reach.reaches(bounds)) out.projectors[static_cast<size_t>(out.projectorCount++)] = &p;
  }
}

}  // namespace engine::gl
