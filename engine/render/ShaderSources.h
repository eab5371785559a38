#pragma once
#include <string>

namespace engine::ShaderSources {

// GLSL 3.30 core programs of the forward renderer.
extern const char* const kLitVertex;
// What one compiled lit program does: everything else is left out of it.
struct LitVariant {
  int shadowMode = 0;  // 0 none, 1 hard, 2 soft
  bool mainTex = false;
  bool emissionMap = false;
  int directionalLights = 0;  // uploaded first, then the point and the spot lights
  int pointLights = 0;
  int spotLights = 0;
  int projectors = 0;
  bool operator==(const LitVariant&) const = default;
};

// The lit and unlit fragment programs with their compile-time switches set.
std::string litFragment(const LitVariant& variant);
std::string unlitFragment(bool mainTex);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBrightFragment;
// The glow's blur; with `addWide`, it also adds the wide glow into a second output.
std::string blurFragment(bool addWide);
// Tone mapping onto the window; `scaled` when the scene's size is not the window's.
std::string compositeFragment(bool scaled);
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::ShaderSources
