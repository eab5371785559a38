/*
 * Small helpers that set GL state for drawing, count draws and read material values with a
 * fallback. The state they set stays until something changes it, so a pass has to set what it
 * needs before it draws.
 */
#include "engine/render/gl/DrawState.h"

#include "engine/render/RenderStats.h"

namespace engine::gl {

void screenPassState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void setBlend(MaterialBlend blend) {
  switch (blend) {
    case MaterialBlend::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case MaterialBlend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Depth writes stay off after this until they are turned on again, and a depth clear in
      // between would have no effect.
      glDepthMask(GL_FALSE);
      break;
    case MaterialBlend::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

void countDraw(uint64_t triangles) {
  RenderStats& s = RenderStats::lastFrame();
  ++s.drawCalls;
  s.triangles += triangles;
}

Color colorOr(const Material& m, const char* name, const Color& fallback) {
  return m.hasColor(name) ? m.getColor(name) : fallback;
}

float floatOr(const Material& m, const char* name, float fallback) {
  return m.hasFloat(name) ? m.getFloat(name) : fallback;
}

FullscreenTriangle::FullscreenTriangle() {
  glGenVertexArrays(1, &emptyVao_);
}

FullscreenTriangle::~FullscreenTriangle() {
  glDeleteVertexArrays(1, &emptyVao_);
}

void FullscreenTriangle::draw() const {
  // A core profile draw needs a vertex array bound, even one without attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  countDraw(1);
}

}  // namespace engine::gl
