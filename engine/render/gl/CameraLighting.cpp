/*
 * Works out, once per camera, the view, fog, ambient and sun values and the lists of local lights
 * and projectors, then picks for each batch the ones that reach it. prepare() must run before
 * select(), which returns pointers into the lists, so a selection is good only until the next
 * prepare(). Because the lists are sorted nearest first, select() can stop at its limits and leave
 * out the farthest.
 */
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
namespace {

// A directional light as a spot: this far from the camera, reaching this far.
constexpr float kDirectionalDistance = 1e6f;
// At 1e6 away with this reach, the falloff in localAttenuation comes to (1 - 0.0001) squared,
// about 0.9998, so the light hardly fades.
constexpr float kDirectionalRange = 1e8f;
// A cone's cosine that takes in every direction, for point lights.
constexpr float kEveryDirection = -2.f;

}  // namespace

// settings may be null: the view then has no fog, no sun and a grey ambient of 0.2.
void CameraLighting::prepare(const Camera& camera, RenderSettings* settings) {
  const Vec3 eye = camera.transform().position();
  CameraUniforms& u = uniforms_;
  u.viewProj = camera.projectionMatrix() * camera.viewMatrix();
  u.eye = eye;
  const bool fog = settings && settings->fog;
  u.fogColor = fog ? Vec3(settings->fogColor) : Vec3(0.f);
  // A density of 0 makes the lit and unlit fog factor exp(0) = 1, which leaves colours as they
  // are.
  u.fogDensity = fog ? std::max(0.f, settings->fogDensity) : 0.f;
  u.ambient = settings ? Vec3(settings->ambientLight) : Vec3(0.2f);
  Light* sun = settings ? settings->sun.get() : nullptr;
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  // Without a sun the direction is still a unit vector, and the black colour cancels its light.
  u.sunDir = sun ? glm::normalize(sun->transform().forward()) : Vec3(0.f, -1.f, 0.f);
  u.sunColor = sun ? Vec3(sun->color) * sun->intensity : Vec3(0.f);

  // This frame's further lights and projectors, nearest first; each batch then
  // takes the ones that reach it, so a pixel pays only for the light it gets.
  frameLights_.clear();
  // The sort value is the distance to the edge of a light's range: one 30 away with range 29 (1)
  // comes before one 12 away with range 10 (2).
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
    // Every kind is one spot light to the programs: a point light's cone takes in
    // every direction, and a directional light is a spot far away along its rays
    // with a reach that does not fade over the view.
    const Vec3 forward = glm::normalize(l.transform().forward());
    const bool directional = l.type == LightType::Directional;
    // The falloff divides by the range squared, so zero is kept out.
    const float range = directional ? kDirectionalRange : std::max(l.range, 1e-3f);
    slot.a =
        Vec4(directional ? eye - forward * kDirectionalDistance : l.transform().position(), 0.f);
    slot.b = Vec4(Vec3(l.color) * l.intensity, range);
    // A 60 degree spot stores cos 30, about 0.87. With -2 the cone's smoothstep runs from -2 to
    // -1.1, below any cosine, and gives 1.
    slot.c =
        Vec4(forward, l.type == LightType::Spot
                          ? std::cos(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * Mathf::kDeg2Rad)
                          : kEveryDirection);
    slot.reach =
        directional ? LightReach::all() : LightReach::ball(l.transform().position(), range);
    if (!directional && !view.sees(slot.reach.box)) continue;
    frameLights_.push_back(slot);
  }
  RenderStats::lastFrame().lights = static_cast<int>(frameLights_.size());

  frameProjectors_.clear();
  staticPools_.clear();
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
    // The tint's alpha scales the strength. The shader divides by the far plane, hence its floor.
    slot.b = Vec4(Vec3(tint) * tint.a * p.strength(), std::max(p.farClipPlane, 1e-3f));
    // The exponent stays above zero because the shader raises 0 to it at the pool's edge, which
    // GLSL leaves undefined for exponents of 0 or less.
    slot.a = Vec4(p.transform().position(), std::max(0.1f, floatOr(*p.material, "_Falloff", 1.5f)));
    // Static pools go to a list that select() does not read; c holds the depth where the pool
    // ends, capped at the far plane, and its near depth.
    if (p.staticLight) {
      slot.c = Vec4(p.volumeEnd > 0.f ? std::min(p.volumeEnd, p.farClipPlane) : p.farClipPlane,
                    std::max(p.nearClipPlane, 1e-3f), 0.f, 0.f);
      staticPools_.push_back(slot);
    } else {
      frameProjectors_.push_back(slot);
    }
  }
  RenderStats::lastFrame().projectors =
      static_cast<int>(frameProjectors_.size() + staticPools_.size());
}

// Resets the selection first, so one object can serve batch after batch.
void CameraLighting::select(const Bounds& bounds, LocalSelection& out) const {
  out = LocalSelection{};
  for (const LocalLight& l : frameLights_) {
    if (out.lightCount == kMaxLights) break;
    if (l.reach.reaches(bounds)) out.lights[static_cast<size_t>(out.lightCount++)] = &l;
  }
  for (const LocalLight& p : frameProjectors_) {
    if (out.projectorCount == kMaxProjectors) break;
    if (p.reach.reaches(bounds)) out.projectors[static_cast<size_t>(out.projectorCount++)] = &p;
  }
}

}  // namespace engine::gl
