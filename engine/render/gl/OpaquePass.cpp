#include "engine/render/gl/OpaquePass.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/gl/SurfaceDraw.h"

namespace engine::gl {
namespace {

constexpr size_t kEarlyFlushBatches = 8;  // lit opaque batches sent before the rest

}  // namespace

void OpaquePass::draw(const Camera& camera, std::vector<Batch>& opaque, bool first,
                      const Target& scene, const ShadowMap& shadow, SurfaceDraw& surfaces) {
  // Unlit surfaces read no shadow map: sent first, they are binned while the
  // rasteriser threads still draw it, and the wait for them comes later.
  const size_t unlitCount =
      static_cast<size_t>(std::stable_partition(opaque.begin(), opaque.end(),
                                                [](const Batch& b) {
                                                  return b.material->shader() != ShaderKind::Lit;
                                                }) -
                          opaque.begin());
  glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
  glViewport(0, 0, scene.width, scene.height);
  // Colour, and each pixel's albedo and gloss for the lamp pools drawn next.
  const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(2, outputs);
  if (first) {
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // the engine's axes are left-handed: front faces wind clockwise
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow.target.depth);
  surfaces.drawAll(opaque, unlitCount + kEarlyFlushBatches);
  glDrawBuffers(1, outputs);  // what follows writes colour alone
}

}  // namespace engine::gl
