/*
 * Draws the blended surfaces, then the frame's billboards as quads facing the camera. The surfaces
 * go through the shared SurfaceDraw; the billboards are packed into one buffer, twelve floats
 * each, and drawn instanced in runs that share a texture and a blend mode. The vertex shader makes
 * the six corners of each quad itself, so the buffer holds per-instance data only. The GL state is
 * put back at the end of draw, whether or not there were billboards.
 */
#include "engine/render/gl/TransparentPass.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLists.h"
#include "engine/render/gl/DrawState.h"
#include "engine/render/gl/SurfaceDraw.h"

namespace engine::gl {
namespace {

// At 30 units a second across the view, a streak is its size plus 1 unit long.
constexpr float kStreakSeconds = 1.f / 30.f;  // a streak is its velocity over this time

// Only motion across the view stretches a quad: the part along uCamForward is taken out first, so
// something flying straight at the camera stays a plain square. That square is turned by its
// rotation, in degrees, which a streak ignores. A streak reaches equally far ahead of its position
// and behind it.
const char* const kBillboardVertex = R"(#version 330 core
layout(location = 4) in vec4 aPosSize;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aStretchRot;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamForward;
uniform float uStreakSeconds;
out vec2 vUv;
out vec4 vColor;
void main() {
  const vec2 corners[6] = vec2[](vec2(-1, -1), vec2(1, -1), vec2(1, 1),
                                 vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
  vec2 c = corners[gl_VertexID];
  float halfSize = aPosSize.w * 0.5;
  vec3 right = uCamRight;
  vec3 up = uCamUp;
  vec3 along = aStretchRot.xyz - uCamForward * dot(aStretchRot.xyz, uCamForward);
  float speed = length(along);
  vec3 offset;
  if (speed > 1e-3) {
    // A streak: long along its motion on screen, as wide as its size.
    vec3 axis = along / speed;
    vec3 side = normalize(cross(uCamForward, axis));
    offset = side * c.x * halfSize + axis * c.y * (halfSize + speed * uStreakSeconds * 0.5);
  } else {
    float a = radians(aStretchRot.w);
    vec2 r = vec2(c.x * cos(a) - c.y * sin(a), c.x * sin(a) + c.y * cos(a));
    offset = (right * r.x + up * r.y) * halfSize;
  }
  vUv = c * 0.5 + 0.5;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosSize.xyz + offset, 1.0);
}
)";

// The v coordinate is flipped because vUv grows upwards while the texture's top row is at 0.
// Without a texture the quad is a round glow: the exponential alone would leave exp(-3.5), about
// 0.03, at radius 1, so the smoothstep takes it to nothing there and no edge shows.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
void main() {
  vec4 c = vColor;
  if (uHasTexture == 1) {
    c *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  } else {
    vec2 d = vUv * 2.0 - 1.0;
    c.a *= exp(-dot(d, d) * 3.5) * (1.0 - smoothstep(0.8, 1.0, length(d)));
  }
  fragColor = c;
}
)";

}  // namespace

TransparentPass::TransparentPass(GpuCache& cache)
    : billboard_(std::make_unique<GlShader>("billboard", kBillboardVertex, kBillboardFragment)),
      cache_(cache) {
  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  // Locations 4 to 6 read bytes 0, 16 and 32 of a 48-byte record, and the divisor of 1 moves them
  // on once per billboard instead of once per corner.
  for (int i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                          reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
}

TransparentPass::~TransparentPass() {
  glDeleteVertexArrays(1, &billboardVao_);
  glDeleteBuffers(1, &billboardVbo_);
}

void TransparentPass::draw(const Camera& camera, const std::vector<Batch>& blended,
                           SurfaceDraw& surfaces) {
  surfaces.drawAll(blended, 0);
  drawParticles(camera);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void TransparentPass::drawParticles(const Camera& camera) {
  const auto& list = DrawLists::billboards();
  if (list.empty()) return;
  const Quat rot = camera.transform().rotation();
  billboard_->use();
  billboard_->set("uViewProj", camera.projectionMatrix() * camera.viewMatrix());
  billboard_->set("uCamRight", rot * kVecRight);
  billboard_->set("uCamUp", rot * kVecUp);
  billboard_->set("uCamForward", rot * kVecForward);
  billboard_->set("uStreakSeconds", kStreakSeconds);
  billboard_->set("uTexture", 0);
  std::vector<float> data;
  data.reserve(list.size() * 12);
  for (const Billboard& b : list) {
    const float values[12] = {b.position.x, b.position.y, b.position.z, b.size,
                              b.color.r,    b.color.g,    b.color.b,    b.color.a,
                              b.stretch.x,  b.stretch.y,  b.stretch.z,  b.rotation};
    data.insert(data.end(), values, values + 12);
  }
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // With depth writes on, a near particle would hide a farther one listed after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Runs of the same texture and blend are one instanced call, in list order.
  size_t start = 0;
  while (start < list.size()) {
    size_t end = start + 1;
    while (end < list.size() && list[end].texture == list[start].texture &&
           list[end].blend == list[start].blend)
      ++end;
    if (list[start].blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    billboard_->set("uHasTexture", list[start].texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.texture(list[start].texture, cache_.white()));
    // glDrawArraysInstanced starts at instance 0, so the run's start goes into the pointers
    // instead: for a start of 3, the colour is read from byte (36 + 4) * 4 = 160.
    for (int i = 0; i < 3; ++i)
      glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                            reinterpret_cast<void*>((start * 12 + i * 4) * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - start));
    countDraw(2 * (end - start));
    start = end;
  }
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
