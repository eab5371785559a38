#pragma once
#include <cstdint>

namespace engine {

// What the renderer did in its latest frame (for the benchmark and the overlay).
struct RenderStats {
  int drawCalls = 0;
  uint64_t triangles = 0;
  int batches = 0;     // instanced groups of renderers sharing mesh and material
  int renderers = 0;   // mesh renderers drawn after culling
  int projectors = 0;  // projectors that lit this frame
  int lights = 0;      // point, spot and extra directional lights this frame

  static RenderStats& lastFrame() {
    static RenderStats s;
    return s;
  }
};

}  // namespace engine
