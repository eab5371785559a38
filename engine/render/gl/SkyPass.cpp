/*
 * Draws the sky as one fullscreen triangle at the far plane, behind what the depth buffer already
 * holds. draw() blends the skybox material's three layers on the CPU into one zenith and one
 * horizon colour, adds the sun and fog values, and leaves the shader to mix them by the height of
 * each pixel's view ray. It relies on the depth test being on and on the opaque scene having been
 * drawn first.
 */
#include "engine/render/gl/SkyPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine::gl {
namespace {

// The sky's own vertex stage: each corner's view ray, interpolated across the screen.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Three layers of sky, each a zenith colour over a horizon colour; the two upper
// layers are blended over the base by their weights. Stars fade with layer A.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
// The three layers blended by their opacities, a zenith and a horizon colour
// worked out once a frame: each layer is a blend of its own two by the same height.
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uOpacA;
uniform float uStars;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uHasFog;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  // The horizon's colour hugs the horizon: 1 - (1 - h)^5.
  float x = 1.0 - clamp(h, 0.0, 1.0);
  float x2 = x * x;
  float k = 1.0 - x2 * x2 * x;
  vec3 c = mix(uHorizon, uZenith, k);
  if (h > 0.0 && uStars > 0.0) {
    vec3 cell = floor(dir * 420.0);
    float s = hash(cell);
    float twinkle = step(1.0 - 0.004 * uStars, s) * smoothstep(0.05, 0.4, h);
    c += vec3(0.8, 0.85, 1.0) * twinkle * (s - 0.996) * 180.0 * (1.0 - uOpacA);
  }
  // The moon (or the low sun) sits where the sun's light comes from.
  float m = dot(dir, -uSunDir);
  // The halo is m^200, by squaring: a general power costs a software rasteriser far more.
  float m8 = max(m, 0.0);
  m8 *= m8;
  m8 *= m8;
  m8 *= m8;
  float m64 = m8 * m8;
  m64 *= m64;
  m64 *= m64;
  float halo = m64 * m64 * m64 * m8;
  c += uSunColor * (smoothstep(0.99965, 0.99985, m) * 5.0 + halo * 0.3);
  // Below the horizon and toward it, the fog takes over, so the road's end melts in.
  float f = 1.0 - clamp(h * 4.0, 0.0, 1.0);
  if (uHasFog > 0.5) c = mix(c, uFogColor, f * f * f);
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass(const FullscreenTriangle& triangle)
    : sky_(std::make_unique<GlShader>("sky", kSkyVertex, kSkyFragment)), triangle_(triangle) {}

// settings.skybox must be set on entry; the sun may be null.
void SkyPass::draw(const Camera& camera, RenderSettings& settings) {
  const Material& m = *settings.skybox;
  Light* sun = settings.sun.get();
  sky_->use();
  // Takes clip space back to world space. The shader subtracts the near point from the far one, so
  // the camera's position cancels and only the direction is left.
  sky_->set("uInvViewProj", glm::inverse(camera.projectionMatrix() * camera.viewMatrix()));
  const float opacA = std::clamp(m.getFloat("_OpacA"), 0.f, 1.f);
  const float opacB = std::clamp(m.getFloat("_OpacB"), 0.f, 1.f);
  // Layer A goes over the base, then B over both. With opacities 0.5 and 0.25 the base and A each
  // weigh 0.375 and B 0.25; the clamped opacities keep the weights from going negative.
  const auto layered = [&](const char* base, const char* a, const char* b) {
    const Vec3 c = glm::mix(Vec3(m.getColor(base)), Vec3(m.getColor(a)), opacA);
    return glm::mix(c, Vec3(m.getColor(b)), opacB);
  };
  sky_->set("uZenith", layered("_SkyColor", "_SkyColorA", "_SkyColorB"));
  sky_->set("uHorizon", layered("_HorizonColor", "_HorizonColorA", "_HorizonColorB"));
  sky_->set("uOpacA", opacA);
  // At a density of 1 the shader lights the cells whose hash reaches 0.996, roughly one in 250; at
  // 0 it skips the stars.
  sky_->set("uStars", m.getFloat("_StarDensity"));
  const bool sunOn = sun && sun->isActiveAndEnabled();
  // Without a sun the direction is still a unit vector, and the black colour below removes both
  // disc and halo.
  sky_->set("uSunDir", sunOn ? glm::normalize(sun->transform().forward()) : Vec3(0.f, -1.f, 0.f));
  sky_->set("uSunColor", sunOn ? Vec3(sun->color) * sun->intensity : Vec3(0.f));
  sky_->set("uFogColor", Vec3(settings.fogColor));
  sky_->set("uHasFog", settings.fog ? 1.f : 0.f);
  // The sky lies at depth 1, the same as a cleared depth buffer, so GL_LESS would reject it
  // everywhere; GL_LEQUAL lets it through only where nothing nearer was drawn. It writes no depth
  // of its own.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  triangle_.draw();
  // The usual depth test and depth writes are put back for later passes; a mask left off would
  // also stop glClear from clearing depth. Blending and culling stay off.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
