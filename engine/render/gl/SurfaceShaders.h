#pragma once
#include <string>

namespace engine::gl {

// The GLSL 3.30 programs of lit and unlit surfaces, shared by the opaque and the
// transparent passes. One vertex stage serves both.
extern const char* const kSurfaceVertex;

// What one compiled lit program does: everything else is left out of it.
struct LitVariant {
  int shadowMode = 0;  // 0 none, 1 hard, 2 soft
  bool mainTex = false;
  bool emissionMap = false;
  int lights = 0;      // slots for point, spot and further directional lights
  int projectors = 0;  // slots for the moving projectors (headlights)
  bool operator==(const LitVariant&) const = default;
};

// The lit and unlit fragment programs with their compile-time switches set.
std::string litFragment(const LitVariant& variant);
std::string unlitFragment(bool mainTex);

}  // namespace engine::gl
