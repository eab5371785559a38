#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
}

namespace game {

class GameController;

// The light of the run: one value, TimeLerp (0 darkest night .. 1 brightest dusk),
// follows the seconds played through a ping-pong and an ease, and drives the sun,
// the night light, the ambient light, the fog, the sky's two upper layers and the
// glow of the lamp materials. The clock stands still outside play, so the menu
// shows the random starting point of the cycle.
class TimeOfDay : public engine::Behaviour {
  ENGINE_COMPONENT(TimeOfDay)
 public:
  // The sky material; its floats "_OpacA" and "_OpacB" blend its three layers.
  engine::MaterialPtr skyBoxes;
  // Key tables, three colours per scenery (TimeLerp 0, 0.5 and 1).
  std::vector<engine::Color> skyColors;  // ambient light
  std::vector<engine::Color> sunColors;  // sun light colour
  std::vector<engine::Color> fogColors;  // fog
  // The sun's world Euler angles in degrees: entries 0 (night) and 1 (brightest).
  std::vector<engine::Vec3> sunAngles;

  float TimeLerp = 0.5f;  // the cycle position, 0..1
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> Sun;
  engine::Ref<engine::Light> sunLight;
  engine::Ref<engine::Light> nightSunLight;
  float Lights = 1.f;       // lamp level, 1 at night falling to LightsMin
  float LightsOff = 0.75f;  // the TimeLerp at which the lamps are fully off
  float LightsMin = 0.f;    // the lamp level at and after LightsOff
  float myTime = 0.f;       // seconds, the cycle clock
  float elTime = 0.f;       // seconds since the last light calculation
  float etTime = 0.f;       // seconds since the last sun calculation
  // Lamp materials whose "_EmissionColor" follows Lights. One left unset is
  // looked up by its own name ("VehicleMat", "EnvMat", "GasStatMat") among the
  // scene's renderers at each colour update; one still missing at the run's
  // first update is logged once.
  engine::MaterialPtr VehicleMat;
  engine::MaterialPtr EnvMat;
  engine::MaterialPtr GasStatMat;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  // TimeLerp from the cycle clock, and the sun's direction from it.
  void SunCalculation();
  // Lamps, emission, sky, key colours, intensities and shadows from TimeLerp.
  void LightCalculation();

  // The cycle position at a clock time: the eased ping-pong of myTime / 160.
  static float CycleAt(float seconds);

 private:
  bool playing() const;
  // The blend of a colour table's three keys for the selected scenery at t.
  engine::Color keyColor(const std::vector<engine::Color>& table, float t) const;
  int scenery() const;
  void reportMissingLamps();
  bool lampsReported_ = false;
};

}  // namespace game
