/*
 * Creates, resizes and frees the framebuffers and textures a frame is drawn into. ensure() works
 * out each size from the screen's current sizes and hands it to makeTarget(), which keeps a target
 * that already fits and rebuilds one that does not. What is attached across targets, the surface
 * texture on hdr and the near glow on glow's framebuffer, has to be attached again after a
 * rebuild, because the textures then have new names. A name of 0 means nothing is held, and a
 * framebuffer the driver finds incomplete ends in a RenderFault.
 */
#include "engine/render/gl/RenderTargets.h"

#include <algorithm>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderScale.h"

namespace engine::gl {

// The reset to an empty Target clears the old names and size, so freeing twice does nothing and
// makeTarget() sees that it must build.
void freeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  t = Target{};
}

bool makeTarget(Target& t, int w, int h, GLenum format, bool withDepth) {
  // Only the size is compared: a target has to be asked for with the same format and depth choice
  // each time.
  if (t.fbo && t.width == w && t.height == h) return false;
  freeTarget(t);
  t.width = w;
  t.height = h;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  // No pixels are handed over, yet GL still checks the transfer type; the two float formats are
  // paired with GL_FLOAT, the rest with bytes.
  const bool floating = format == GL_RGBA16F || format == GL_R11F_G11F_B10F;
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA, floating ? GL_FLOAT : GL_UNSIGNED_BYTE,
               nullptr);
  // There are no mipmaps, so the filter must be one that needs none. Linear filtering serves the
  // blur's taps between texels, and clamping keeps taps past an edge from wrapping to the far
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) {
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderFault("the driver refuses a " + std::to_string(w) + "x" + std::to_string(h) +
                      " framebuffer");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

namespace {

// decalFbo only borrows hdr's colour texture, so the framebuffer goes here and the texture stays
// with hdr.
void freeSurface(FrameTargets& t) {
  if (t.surface) glDeleteTextures(1, &t.surface);
  if (t.decalFbo) glDeleteFramebuffers(1, &t.decalFbo);
  t.surface = t.decalFbo = 0;
}

// The albedo and gloss output on hdr's framebuffer, and the pools' target.
void makeSurface(FrameTargets& t) {
  freeSurface(t);
  glGenTextures(1, &t.surface);
  glBindTexture(GL_TEXTURE_2D, t.surface);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.hdr.width, t.hdr.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // This only attaches the texture: a new framebuffer writes attachment 0 alone until
  // glDrawBuffers names both.
  glBindFramebuffer(GL_FRAMEBUFFER, t.hdr.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, t.surface, 0);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenFramebuffers(1, &t.decalFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.decalFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.hdr.color, 0);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) throw RenderFault("the driver refuses the scene's surface framebuffers");
}

}  // namespace

// The names are deleted through GL, so the context must still be current.
FrameTargets::~FrameTargets() {
  freeSurface(*this);
  freeTarget(hdr);
  for (Target& t : half) freeTarget(t);
  freeTarget(wide);
  freeTarget(glow);
  freeTarget(output);
}

bool FrameTargets::ensure() {
  bool glowMade = false;
  // The scene at its render scale; the UI and the output at the full size.
  int rw = 1, rh = 1;
  RenderScale::sceneSize(Screen::width(), Screen::height(), rw, rh);
  if (makeTarget(hdr, rw, rh, GL_R11F_G11F_B10F, true)) makeSurface(*this);
  // Whole division: a 1280x720 scene gives 320x180 here and 106x60 for the wide glow. The floor of
  // 1 matters for tiny windows, as a texture of zero size cannot make a complete framebuffer.
  const int qw = std::max(1, rw / 4), qh = std::max(1, rh / 4);
  makeTarget(half[0], qw, qh, GL_RGBA16F, false);
  const bool nearMade = makeTarget(half[1], qw, qh, GL_RGBA16F, false);
  // glow's makeTarget() stands first so that it runs even when the near glow was remade; the other
  // way round, || would skip it. A remade half[1] alone also leads in here, since glow's
  // framebuffer must then take its new texture.
  if (makeTarget(glow, qw, qh, GL_RGBA16F, false) || nearMade) {
    // The near glow's pass writes the glow for the composite and the near glow alone.
    glBindFramebuffer(GL_FRAMEBUFFER, glow.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, half[1].color, 0);
    const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The list of outputs belongs to the framebuffer, so setting it once lasts until glow is
    // rebuilt.
    glDrawBuffers(2, outputs);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw RenderFault("the driver refuses a framebuffer with two glow outputs");
    glowMade = true;
  }
  makeTarget(wide, std::max(1, rw / 12), std::max(1, rh / 12), GL_RGBA16F, false);
  makeTarget(output, std::max(1, Screen::windowWidth()), std::max(1, Screen::windowHeight()),
             GL_RGBA8, false);
  return glowMade;
}

}  // namespace engine::gl
