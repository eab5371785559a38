#pragma once
#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/Material.h"

namespace engine::gl {

// Full-screen passes draw every pixel of their target as it is.
void screenPassState();
// Blending and depth writes for a material's blend mode.
void setBlend(MaterialBlend blend);
// One draw call of `triangles` into this frame's RenderStats.
void countDraw(uint64_t triangles);

// A material's colour or float by name, or `fallback` when it has none.
Color colorOr(const Material& m, const char* name, const Color& fallback);
float floatOr(const Material& m, const char* name, float fallback);

// One triangle over the whole target, its corners made in the vertex stage.
class FullscreenTriangle {
 public:
  FullscreenTriangle();
  ~FullscreenTriangle();
  FullscreenTriangle(const FullscreenTriangle&) = delete;
  FullscreenTriangle& operator=(const FullscreenTriangle&) = delete;
  void draw() const;

 private:
  GLuint emptyVao_ = 0;
};

}  // namespace engine::gl
