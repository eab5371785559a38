#pragma once
#include <string>

namespace engine::ShaderSources {

// GLSL 3.30 core programs of the forward renderer.
extern const char* const kLitVertex;
// The lit and unlit fragment programs with their compile-time switches set.
std::string litFragment(int shadowMode, bool mainTex, bool emissionMap);
std::string unlitFragment(bool mainTex);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::ShaderSources
