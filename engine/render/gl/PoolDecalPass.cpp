/*
 * Adds the light of static projectors to a scene that is already drawn. Each frame draw() turns
 * the camera's pools into per-instance data, and the vertex stage places one shared cube over each
 * pool's volume. The fragment stage rebuilds the surface position from the scene's depth and adds
 * light where that point lies inside the pool. It therefore has to run after the opaque pass,
 * whose depth and surface outputs it reads and whose clockwise front-face setting its culling
 * relies on.
 */
#include "engine/render/gl/PoolDecalPass.h"

#include <cstddef>

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/DrawState.h"

namespace engine::gl {
namespace {

// The inverse of a perspective matrix gives homogeneous points, so the corner is divided by its w
// before it is projected by the camera. The pool's values are the same at all corners of an
// instance, so they pass on flat, without interpolation.
const char* const kPoolVertex = R"(#version 330 core
layout(location = 0) in vec3 aCorner;  // of the cube -1..1: the pool's clip space
layout(location = 1) in mat4 aPool;     // world to the pool's clip space
layout(location = 5) in mat4 aInverse;  // and back
layout(location = 9) in vec4 aColor;    // light, and the pool's reach
layout(location = 10) in vec4 aSource;  // where it shines from, and the pool's falloff
uniform mat4 uViewProj;
flat out mat4 vPool;
flat out vec4 vColor;
flat out vec4 vSource;
void main() {
  vec4 world = aInverse * vec4(aCorner, 1.0);
  gl_Position = uViewProj * vec4(world.xyz / world.w, 1.0);
  vPool = aPool;
  vColor = aColor;
  vSource = aSource;
}
)";

// The same pool of light the lit surfaces' projectors give, on the surface the opaque
// pass left at this pixel.
const char* const kPoolFragment = R"(#version 330 core
flat in mat4 vPool;
flat in vec4 vColor;
flat in vec4 vSource;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uDepth;
uniform sampler2D uSurface;
uniform mat4 uInverseViewProj;
uniform vec2 uTargetSize;
uniform vec3 uCameraPos;
uniform float uFogDensity;

float specular(vec3 n, vec3 l, vec3 v, float shininess, float scale) {
  float t = 1.0 - max(dot(n, normalize(l + v)), 0.0);
  float y = shininess * t * (1.0 + t * (0.5 + t * (1.0 / 3.0)));
  float b = max(1.0 - y * (1.0 / 32.0), 0.0);
  b *= b;
  b *= b;
  b *= b;
  b *= b;
  b *= b;
  return b * scale;
}

void main() {
  vec2 uv = gl_FragCoord.xy / uTargetSize;
  float depth = texture(uDepth, uv).r;
  if (depth >= 1.0) discard;  // the sky, before any work: much of a pool's box is sky
  vec4 w = uInverseViewProj * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  vec3 world = w.xyz / w.w;
  // The surface's own facing, from its neighbours: flat faces, as the road is.
  vec3 n = cross(dFdx(world), dFdy(world));
  vec4 clip = vPool * vec4(world, 1.0);
  if (clip.w <= 0.0) discard;
  vec3 p = clip.xyz / clip.w;
  if (abs(p.x) >= 1.0 || abs(p.y) >= 1.0 || abs(p.z) >= 1.0) discard;
  vec4 surface = texture(uSurface, uv);
  vec3 toCamera = uCameraPos - world;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  n = normalize(n);
  if (dot(n, v) < 0.0) n = -n;
  vec3 dir = normalize(vSource.xyz - world);
  float facing = max(dot(n, dir), 0.0);
  float pool = pow(clamp(1.0 - length(p.xy), 0.0, 1.0), vSource.w);
  float t = clip.w / vColor.w;
  float reach = clamp(1.0 - t * t * t, 0.0, 1.0);
  vec3 c = vColor.rgb * pool * reach;
  float gloss = surface.a;
  float shininess = 8.0 + (256.0 - 8.0) * gloss;
  vec3 shine = c * specular(n, dir, v, shininess, gloss * (shininess + 8.0) / 64.0) * 0.5;
  float fog = exp(-pow(uFogDensity * distance, 2.0));
  fragColor = vec4((surface.rgb * c * facing + shine) * fog, 1.0);
}
)";

}  // namespace

// One pool as the instance buffer holds it. The constructor's attribute offsets are taken from
// this layout, and the field order must also match the braces in draw(). It is defined ahead of
// the constructor and destructor because they need the complete type for uploads_.
struct PoolDecalPass::Instance {
  Mat4 pool, inverse;
  Vec4 color, source;
};

PoolDecalPass::PoolDecalPass() {
  shader_ = std::make_unique<GlShader>("lamp pools", kPoolVertex, kPoolFragment);
  const float corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  // Twelve triangles, each face's wound the same way seen from outside the cube.
  const GLushort faces[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                              3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The attribute takes its data from whichever array buffer is bound at this call, so instances_
  // must be bound by now. A divisor of 1 advances the attribute once per pool instead of once per
  // corner.
  const auto vec4At = [](GLuint location, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A mat4 attribute fills four locations, one per column: pool takes 1 to 4 and inverse 5 to 8,
  // which leaves 9 and 10 for the two vectors.
  for (GLuint i = 0; i < 4; ++i) {
    vec4At(1 + i, offsetof(Instance, pool) + i * sizeof(Vec4));
    vec4At(5 + i, offsetof(Instance, inverse) + i * sizeof(Vec4));
  }
  vec4At(9, offsetof(Instance, color));
  vec4At(10, offsetof(Instance, source));
  glBindVertexArray(0);
}

PoolDecalPass::~PoolDecalPass() {
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &corners_);
  glDeleteVertexArrays(1, &vao_);
}

void PoolDecalPass::draw(const CameraLighting& lighting, const FrameTargets& targets) {
  const std::vector<LocalLight>& pools = lighting.staticPools();
  if (pools.empty()) return;
  uploads_.clear();
  for (const LocalLight& p : pools) {
    // The cube's depth -1..1 is the pool's from its near plane to where its volume ends.
    const float end = p.c.x, n = p.c.y, f = p.b.w;
    // The clip depth that the pool's perspective gives at distance end: -1 at the near plane, 1 at
    // the far. With n = 1, f = 9 and end = 3 it is 1.25 - 0.75 = 0.5. The volume matrix then
    // scales z by 0.75 and shifts it by -0.25, so the cube spans -1 to 0.5. This needs f greater
    // than n and an end above zero.
    const float endDepth = std::clamp((f + n) / (f - n) - 2.f * f * n / ((f - n) * end), -1.f, 1.f);
    const Mat4 volume = glm::translate(Mat4(1.f), Vec3(0.f, 0.f, (endDepth - 1.f) * 0.5f)) *
                        glm::scale(Mat4(1.f), Vec3(1.f, 1.f, (endDepth + 1.f) * 0.5f));
    // The inverse takes cube corners to the shortened volume in the world, while the pool matrix
    // stays whole. Shortening thus saves covered pixels without changing how the fragment stage
    // measures the light.
    uploads_.push_back({p.matrix, glm::inverse(p.matrix) * volume, p.b, p.a});
  }
  const CameraUniforms& u = lighting.uniforms();
  glBindFramebuffer(GL_FRAMEBUFFER, targets.decalFbo);
  glViewport(0, 0, targets.hdr.width, targets.hdr.height);
  // The far faces often lie behind the scene's surfaces, where a depth test would reject them. The
  // shader compares positions itself, using the depth texture.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // A plain sum, so overlapping pools add up in any order. The shader has already faded each one
  // by fog.
  glBlendFunc(GL_ONE, GL_ONE);
  // The far faces only: each covered pixel once, from outside the pool or inside it.
  // (The engine's front faces wind clockwise, as the cube's do seen from outside.)
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  shader_->use();
  shader_->set("uViewProj", u.viewProj);
  shader_->set("uInverseViewProj", glm::inverse(u.viewProj));
  // The shader divides pixel coordinates by this size to read depth and surface, so it must match
  // the viewport set above.
  shader_->set("uTargetSize", Vec2(targets.hdr.width, targets.hdr.height));
  shader_->set("uCameraPos", u.eye);
  shader_->set("uFogDensity", u.fogDensity);
  // Samplers take the number of a texture unit, matching GL_TEXTURE3 and GL_TEXTURE4 below.
  shader_->set("uDepth", 3);
  shader_->set("uSurface", 4);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, targets.hdr.depth);
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, targets.surface);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const size_t bytes = uploads_.size() * sizeof(Instance);
  // Fresh storage each frame under the same buffer name, so the attribute setup stays valid and
  // the pool count may change freely.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), uploads_.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(uploads_.size()));
  // The cube has 36 indices, or 12 triangles: three pools count as one draw call of 36 triangles.
  countDraw(12 * uploads_.size());
  glBindVertexArray(0);
  // Back to culling back faces, writing and testing depth and not blending, so that these settings
  // do not leak into later draws. Face culling itself stays enabled.
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The depth texture goes back to being only the scene's depth.
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, targets.hdr.fbo);
}

}  // namespace engine::gl
