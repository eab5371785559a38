/*
 * Fills the scene's render settings and adds two directional lights, a shadowed moon and a weaker
 * fill. Scene builders call it before placing their own objects and may then adjust what it made,
 * as the model showcase does by finding "Sun" by name.
 */
#include "content/scenes/NightEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

void buildNightEnvironment(engine::Scene& s) {
  auto& settings = s.extension<engine::RenderSettings>();
  auto sky = engine::Material::create("night sky", engine::ShaderKind::Sky);
  sky->setColor("_SkyColor", Color(0.006f, 0.007f, 0.03f, 1.f));
  sky->setColor("_HorizonColor", Color(0.16f, 0.04f, 0.13f, 1.f));
  sky->setColor("_SkyColorA", Color(0.03f, 0.02f, 0.09f, 1.f));
  sky->setColor("_HorizonColorA", Color(0.6f, 0.18f, 0.3f, 1.f));
  sky->setColor("_SkyColorB", Color(0.35f, 0.20f, 0.45f, 1.f));
  sky->setColor("_HorizonColorB", Color(1.f, 0.55f, 0.45f, 1.f));
  sky->setFloat("_OpacA", 0.35f);
  sky->setFloat("_OpacB", 0.f);
  sky->setFloat("_StarDensity", 1.f);
  settings.skybox = sky;
  settings.ambientLight = Color(0.07f, 0.06f, 0.13f, 1.f);
  settings.fog = true;
  // Kept close to the sky's horizon colour, so the far road fades into the sky without a visible
  // edge.
  settings.fogColor = Color(0.13f, 0.045f, 0.11f, 1.f);
  settings.fogDensity = 0.0036f;
  settings.bloomIntensity = 0.9f;
  // Materials with colours scaled well above this brightness, such as lamps and neon, are the ones
  // that bloom.
  settings.bloomThreshold = 0.9f;
  settings.exposure = 1.1f;

  GameObject& sun = s.createObject("Sun");
  // The vector is the way the light travels. It points toward -z and down, so the moon stands
  // about 16 degrees above the horizon, ahead of a camera looking along +z.
  sun.transform().setRotation(
      engine::QuatMath::LookRotation(glm::normalize(Vec3(0.45f, -0.32f, -1.f))));
  auto* moon = sun.addComponent<engine::Light>();
  moon->type = engine::LightType::Directional;
  moon->color = Color(0.55f, 0.6f, 0.95f, 1.f);
  moon->intensity = 0.45f;
  moon->shadows = engine::LightShadows::Soft;
  moon->shadowStrength = 0.65f;
  // The settings only point at the light, which belongs to the "Sun" object.
  settings.sun = moon;

  GameObject& night = s.createObject("Nightsun");
  night.transform().setEulerAngles(Vec3(60.f, 150.f, 0.f));
  auto* fill = night.addComponent<engine::Light>();
  fill->type = engine::LightType::Directional;
  fill->color = Color(0.35f, 0.25f, 0.6f, 1.f);
  fill->intensity = 0.25f;
}

}  // namespace content
