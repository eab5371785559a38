#include "engine/render/gl/PostProcessPass.h"

#include <string>

#include "engine/render/RenderSettings.h"

namespace engine::gl {
namespace {

const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
void main() {
  vec3 c = vec3(0.0);
  c += texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  float knee = uThreshold * 0.5;
  float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float contribution = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
  fragColor = vec4(c * contribution, 1.0);
}
)";

// A 9x9 Gaussian in one pass: 5x5 filtered taps, each between two texels. One pass
// instead of a horizontal and a vertical one saves the software rasteriser a whole
// round of waiting for its threads.
const char* const kBlurFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
#if ADD_WIDE
// With the wide glow added, for the composite, which then reads one glow, not
// two; and the near glow alone, for the next frame's wide glow.
layout(location = 1) out vec4 nearColor;
uniform sampler2D uWide;
#endif
uniform sampler2D uSource;
uniform vec2 uStep;
const float kOffset[5] = float[](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
const float kWeight[5] = float[](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
void main() {
  vec3 c = vec3(0.0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      c += texture(uSource, vUv + vec2(kOffset[x], kOffset[y]) * uStep).rgb *
           (kWeight[x] * kWeight[y]);
#if ADD_WIDE
  fragColor = vec4(c * 0.6 + texture(uWide, vUv).rgb * 0.8, 1.0);
  nearColor = vec4(c, 1.0);
#else
  fragColor = vec4(c, 1.0);
#endif
}
)";

// SCALED: the scene is drawn at another size than the window and is filtered;
// at the window's own size each pixel reads its one texel.
const char* const kCompositeFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uGlow;  // the near and the wide glow, weighted and added
uniform float uBloom;
uniform float uExposure;
vec3 aces(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
#if SCALED
  vec3 c = texture(uScene, vUv).rgb;
#else
  vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  c += texture(uGlow, vUv).rgb * uBloom;
  c = aces(c * uExposure);
  vec2 q = vUv - 0.5;
  c *= 1.0 - dot(q, q) * 0.45;
  // Gamma 1/2.2 from two square roots, within half a step of 8-bit output: a general
  // power costs a software rasteriser three times as much.
  vec3 r = sqrt(c);
  c = r * 1.00819122 + sqrt(r) * 0.06972604 - c * 0.07981749;
  // A little noise keeps the dark gradients of the night sky from banding.
  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  fragColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

std::string blurFragment(bool addWide) {
  return std::string("#version 330 core\n#define ADD_WIDE ") + (addWide ? "1" : "0") + "\n" +
         kBlurFragment;
}

std::string compositeFragment(bool scaled) {
  return std::string("#version 330 core\n#define SCALED ") + (scaled ? "1" : "0") + "\n" +
         kCompositeFragment;
}

}  // namespace

PostProcessPass::PostProcessPass(FrameTargets& targets, GpuCache& cache,
                                 const FullscreenTriangle& triangle)
    : bright_(std::make_unique<GlShader>("bloom bright pass", kFullscreenVertex, kBrightFragment)),
      blur_(
          std::make_unique<GlShader>("bloom blur", kFullscreenVertex, blurFragment(false).c_str())),
      nearBlur_(std::make_unique<GlShader>("bloom blur (near and wide)", kFullscreenVertex,
                                           blurFragment(true).c_str())),
      composite_(std::make_unique<GlShader>("composite", kFullscreenVertex,
                                            compositeFragment(false).c_str())),
      compositeScaled_(std::make_unique<GlShader>("composite (scaled)", kFullscreenVertex,
                                                  compositeFragment(true).c_str())),
      targets_(targets),
      cache_(cache),
      triangle_(triangle) {}

void PostProcessPass::blurInto(const Target& target, GLuint source) {
  blur_->use();
  blur_->set("uSource", 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.width, target.height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  blur_->set("uStep", Vec2(1.f / target.width, 1.f / target.height));
  triangle_.draw();
}

void PostProcessPass::wideGlowFromLastFrame(RenderSettings* settings) {
  wideReady_ = false;
  if (!lastNearGlow_ || !settings || settings->bloomIntensity <= 0.f) return;
  // Its few tiles are shaded while this frame's batches are gathered and sent,
  // instead of in a wait of their own between the near glow and the composite.
  // So broad and soft a glow shows no trace of being a frame old.
  // Every later pass sets the state it draws with.
  screenPassState();
  blurInto(targets_.wide, targets_.half[1].color);
  glFlush();
  wideReady_ = true;
}

void PostProcessPass::bloomAndComposite(RenderSettings* settings, bool toOutput) {
  const float intensity = settings ? settings->bloomIntensity : 0.f;
  screenPassState();
  lastNearGlow_ = intensity > 0.f;
  if (intensity > 0.f) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.half[0].fbo);
    glViewport(0, 0, targets_.half[0].width, targets_.half[0].height);
    bright_->use();
    bright_->set("uSource", 0);
    // Four filtered taps a quarter-size texel apart: every scene pixel counts.
    bright_->set("uTexel", Vec2(2.f / targets_.hdr.width, 2.f / targets_.hdr.height));
    bright_->set("uThreshold", settings->bloomThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets_.hdr.color);
    triangle_.draw();
    // The wide glow is blurred at a twelfth of the size from a near glow; with no
    // last frame's to blur, from this frame's, made once more for it here.
    if (!wideReady_) {
      blurInto(targets_.half[1], targets_.half[0].color);
      blurInto(targets_.wide, targets_.half[1].color);
    }
    // The near glow, blurred at a quarter of the size, with the wide glow added.
    nearBlur_->use();
    nearBlur_->set("uSource", 0);
    nearBlur_->set("uWide", 1);
    nearBlur_->set("uStep", Vec2(1.f / targets_.glow.width, 1.f / targets_.glow.height));
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.glow.fbo);
    glViewport(0, 0, targets_.glow.width, targets_.glow.height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, targets_.wide.color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets_.half[0].color);
    triangle_.draw();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, toOutput ? targets_.output.fbo : 0);
  glViewport(0, 0, targets_.output.width, targets_.output.height);
  GlShader& composite =
      targets_.hdr.width == targets_.output.width && targets_.hdr.height == targets_.output.height
          ? *composite_
          : *compositeScaled_;
  composite.use();
  composite.set("uScene", 0);
  composite.set("uGlow", 1);
  composite.set("uBloom", intensity);
  composite.set("uExposure", settings ? settings->exposure : 1.f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets_.hdr.color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, intensity > 0.f ? targets_.glow.color : cache_.black());
  triangle_.draw();
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
