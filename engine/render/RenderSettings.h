#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

// A scene's light and atmosphere: ambient colour, fog, the sky and the sun. Each
// scene has its own; a new scene starts from these defaults.
class RenderSettings : public SceneExtension {
 public:
  explicit RenderSettings(Scene&) {}
  // The settings of the active scene.
  static RenderSettings& active();

  Color ambientLight{0.2f, 0.2f, 0.25f, 1.f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogDensity = 0.01f;     // per metre, exponential squared
  MaterialPtr skybox;           // a Sky material; none: the camera's background colour
  Ref<Light> sun;               // the directional light that casts the shadow map
  float bloomIntensity = 0.8f;  // how strongly emissive surfaces glow
  float bloomThreshold = 1.0f;  // brightness above which a pixel glows
  float exposure = 1.0f;
};

}  // namespace engine
