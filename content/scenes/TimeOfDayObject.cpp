#include "content/scenes/TimeOfDayObject.h"

#include <stdexcept>

#include "content/common/ModelMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/environment/NightSunRotation.h"
#include "game/environment/TimeOfDay.h"

namespace content {

using engine::Color;
using engine::Vec3;

game::TimeOfDay& buildTimeOfDay(engine::Scene& s) {
  engine::GameObject* nightLight = s.find("Nightsun");
  auto& settings = s.extension<engine::RenderSettings>();
  if (!nightLight || !settings.skybox)
    throw std::logic_error("buildTimeOfDay: the night environment is not built yet");

  auto* cycle = s.createObject("TimeOfDay").addComponent<game::TimeOfDay>();
  // The sky's three layers: the night under the violet-pink dusk (weighted in up
  // to the middle of the cycle) under the golden dusk (weighted in after it).
  engine::Material& sky = *settings.skybox;
  sky.setColor("_SkyColor", Color(0.006f, 0.007f, 0.03f, 1.f));
  sky.setColor("_HorizonColor", Color(0.035f, 0.032f, 0.085f, 1.f));
  sky.setColor("_SkyColorA", Color(0.1f, 0.04f, 0.18f, 1.f));
  sky.setColor("_HorizonColorA", Color(0.6f, 0.2f, 0.4f, 1.f));
  sky.setColor("_SkyColorB", Color(0.18f, 0.13f, 0.3f, 1.f));
  sky.setColor("_HorizonColorB", Color(0.8f, 0.42f, 0.16f, 1.f));
  cycle->skyBoxes = settings.skybox;
  // Keys at TimeLerp 0, 0.5 and 1. The ambient light never gets so bright that
  // the neon, the tail lights and the white HUD stop standing out.
  cycle->skyColors = {
      Color(0.07f, 0.06f, 0.13f, 1.f),  // night: blue-black, lit by the lamps
      Color(0.17f, 0.1f, 0.21f, 1.f),   // violet dusk
      Color(0.25f, 0.18f, 0.17f, 1.f),  // golden dusk
  };
  // The sun light is the moon by night; its intensity rises from 0.55 to about 1.4.
  cycle->sunColors = {
      Color(0.45f, 0.49f, 0.8f, 1.f),  // moonlight
      Color(1.f, 0.42f, 0.5f, 1.f),    // pink low sun
      Color(0.85f, 0.6f, 0.33f, 1.f),  // golden sun
  };
  // The fog takes the colour of the horizon behind it; it fills most of the sky
  // the chase camera sees, so it stays dark enough for the white HUD.
  cycle->fogColors = {
      Color(0.035f, 0.032f, 0.085f, 1.f),  // blue-black
      Color(0.25f, 0.065f, 0.17f, 1.f),    // magenta-pink
      Color(0.34f, 0.14f, 0.05f, 1.f),     // amber
  };
  // World Euler angles of the light's direction, degrees. The highway runs out
  // to the north-east (a heading of about 45 degrees): the moon stands over it a
  // little to the left, and the dusk sun sinks onto the horizon ahead and to the
  // right, clear of the countdown at the top of the screen.
  cycle->sunAngles = {Vec3(18.f, 200.f, 0.f), Vec3(1.f, 255.f, 0.f)};

  cycle->VehicleMat = materials::headLight();  // every car's lamps
  // The cycle drives the night light up to 1.2 at the darkest: a faint violet fill
  // at that level, as much as the night had before the cycle.
  if (auto* fill = nightLight->getComponent<engine::Light>())
    fill->color = Color(0.075f, 0.053f, 0.125f, 1.f);
  nightLight->addComponent<game::NightSunRotation>();
  return *cycle;
}

}  // namespace content
