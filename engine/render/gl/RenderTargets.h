#pragma once
#include <epoxy/gl.h>

namespace engine::gl {

// A framebuffer with its colour texture and, if asked for, its depth texture.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// Makes `t` at w x h unless it already is; true when it was made anew (its
// contents are undefined). A framebuffer the driver refuses throws RenderFault.
bool makeTarget(Target& t, int w, int h, GLenum format, bool withDepth);
void freeTarget(Target& t);

// The frame's targets, at the scene's size (the render size times its render scale)
// unless said otherwise.
struct FrameTargets {
  FrameTargets() = default;
  ~FrameTargets();
  FrameTargets(const FrameTargets&) = delete;
  FrameTargets& operator=(const FrameTargets&) = delete;

  // Makes every target at the screen's current sizes; true when the glow targets
  // were made anew (and hold no last frame's glow).
  bool ensure();

  Target hdr;  // the scene in linear HDR, with depth
  // What the opaque pass leaves for the lamp pools drawn after it: each pixel's
  // albedo and gloss (a second output of hdr), and hdr's colour alone as a target, so
  // the pools can read hdr's depth while they add their light.
  GLuint surface = 0;
  GLuint decalFbo = 0;
  // At a quarter of the size, half: the bright pass and the near glow; glow: the near
  // and the wide glow added. wide: the wide glow, at a twelfth.
  Target half[2], glow, wide;
  Target output;  // the final picture at the window's size, kept for screenshots
};

}  // namespace engine::gl
