/*
 * Renders the depths of the shadow casters as the sun sees them, into a map that lit surfaces
 * later compare against. The constructor makes the texture once; draw() then aims an orthographic
 * box ahead of the camera, culls the casters' instances against it and sends the rest through
 * SurfaceDraw with a depth-only shader. The mode, strength, matrix and volume stored in map_ are
 * what SurfaceDraw reads, so draw() has to run before the lit surfaces are drawn.
 */
#include "engine/render/gl/ShadowPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/SurfaceDraw.h"

namespace engine::gl {
namespace {

constexpr float kShadowRadius = 70.f;  // metres around the view that cast and take shadows

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowPass::ShadowPass()
    : depth_(std::make_unique<GlShader>("shadow depth", kDepthVertex, kDepthFragment)) {
  // The sun's shadow map: a depth texture compared in the shader. Stored as floats,
  // the compare reads them as they are, with no fixed-point conversion per texel.
  glGenFramebuffers(1, &map_.target.fbo);
  glGenTextures(1, &map_.target.depth);
  glBindTexture(GL_TEXTURE_2D, map_.target.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // The compare passes where the tested depth is no farther than the stored one, so a pass means
  // lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, map_.target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_.target.depth, 0);
  // There is no colour attachment, so drawing and reading colour are both turned off; some drivers
  // would otherwise call the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderFault("the driver refuses a depth framebuffer for the shadow map");
  map_.target.width = map_.target.height = kShadowMapSize;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowPass::~ShadowPass() {
  freeTarget(map_.target);
}

void ShadowPass::draw(const Camera& camera, RenderSettings* settings,
                      const std::vector<Batch>& casters, SurfaceDraw& surfaces) {
  // Cleared before the early return, so that a sun switched off does not leave last frame's
  // shadows in use. The matrix and volume may then be stale, but mode 0 keeps them from mattering.
  map_.mode = 0;
  Light* sun = settings ? settings->sun.get() : nullptr;
  if (!sun || !sun->isActiveAndEnabled() || sun->shadows == LightShadows::None ||
      sun->intensity <= 0.f || sun->shadowStrength <= 0.f)
    return;
  map_.mode = sun->shadows == LightShadows::Soft ? 2 : 1;
  map_.strength = std::clamp(sun->shadowStrength, 0.f, 1.f);
  const Vec3 dir = glm::normalize(sun->transform().forward());
  // The square is centred 70 * 0.6 = 42 m ahead of the camera. With the view at right angles to
  // the sun it reaches from 28 m behind the camera to 112 m in front.
  const Vec3 centre =
      camera.transform().position() + camera.transform().forward() * (kShadowRadius * 0.6f);
  // lookAt breaks down when the up vector is parallel to the view, so a nearly vertical sun takes
  // the forward axis instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? kVecForward : kVecUp;
  // The eye stands 200 m back toward the sun. With depths from 1 to 400, casters count up to 199 m
  // on the sun's side of the centre and 200 m beyond it.
  const Mat4 view = glm::lookAt(centre - dir * 200.f, centre, up);
  const Mat4 proj =
      glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.f, 400.f);
  map_.matrix = proj * view;
  map_.volume = Frustum(map_.matrix);

  glBindFramebuffer(GL_FRAMEBUFFER, map_.target.fbo);
  glViewport(0, 0, map_.target.width, map_.target.height);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Pushes the stored depths slightly away from the sun, so that rounding does not make a surface
  // shadow itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  depth_->use();
  depth_->set("uViewProj", map_.matrix);
  for (const Batch& b : casters) {
    // A copy holding only the instances inside the box. instanceBounds runs parallel to models,
    // one entry for each; tints are left out, as depth needs no colour.
    Batch visible;
    visible.mesh = b.mesh;
    visible.material = b.material;
    for (size_t i = 0; i < b.models.size(); ++i)
      if (map_.volume.sees(b.instanceBounds[i])) visible.models.push_back(b.models[i]);
    if (!visible.models.empty()) surfaces.drawInstances(visible, *depth_);
  }
  // Left on, the offset would shift the depths of the passes that follow.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine::gl
