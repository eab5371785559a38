#include "game/environment/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(TimeOfDay);

namespace {

const char* const kWho = "TimeOfDay";
constexpr float kStartTimeRange = 100.f;   // seconds: the menu's random point on the clock
constexpr float kHalfCycle = 160.f;        // seconds of play from night to the brightest dusk
constexpr float kFirstLightUpdate = 1.5f;  // seconds into play of the first colour update
constexpr float kLightPeriod = 1.f;        // seconds between colour updates
constexpr float kSunPeriod = 0.25f;        // seconds between sun direction updates
constexpr float kShadowsFrom = 0.3f;       // TimeLerp from which the sun casts shadows
constexpr float kShadowsFull = 0.4f;       // TimeLerp at which its shadows are at full strength

// A lamp material that the scene left unset is found by its name on the scene's
// renderers, as soon as one draws with it (a prop may come with the road).
void findByName(MaterialPtr& slot, const char* name, bool report) {
  if (!slot) slot = MeshRenderer::findSharedMaterial(name);
  if (!slot && report)
    Log::warning(std::string(kWho) + ": no material '" + name +
                 "' in the scene; the lamps that use it keep their own glow");
}

void emit(const MaterialPtr& material, const Color& colour) {
  if (material) material->setColor("_EmissionColor", colour);
}

}  // namespace

float TimeOfDay::CycleAt(float seconds) {
  return Mathf::SmoothStep(0.f, 1.f, Mathf::PingPong(seconds / kHalfCycle, 1.f));
}

void TimeOfDay::start() {
  GameControllerScript = &RequireComponent<game::GameController>("GameController", kWho);
  Sun = &RequireObject("Sun", kWho);
  sunLight = &RequireComponent<Light>(*Sun, kWho);
  nightSunLight = &RequireComponent<Light>("Nightsun", kWho);
  if (!skyBoxes) throw SceneFault(std::string(kWho) + ": no sky material (skyBoxes)");
  const auto tooShort = [](size_t size, const char* table, size_t needed) {
    if (size < needed)
      throw SceneFault(std::string(kWho) + ": " + table + " holds " + std::to_string(size) +
                       " entries, needs " + std::to_string(needed));
  };
  const size_t keys = 3 * static_cast<size_t>(scenery()) + 3;
  tooShort(skyColors.size(), "skyColors", keys);
  tooShort(sunColors.size(), "sunColors", keys);
  tooShort(fogColors.size(), "fogColors", keys);
  tooShort(sunAngles.size(), "sunAngles", 2);
  myTime = Random::range(0.f, kStartTimeRange);
  TimeLerp = CycleAt(myTime);
  LightsOff = 0.75f;
  LightsMin = 0.f;
  LightCalculation();
  SunCalculation();
}

void TimeOfDay::update() {
  const bool run = playing();
  if (run) {
    const float dt = Time::deltaTime();
    elTime += dt;
    etTime += dt;
    myTime += dt;
  }
  // The colours follow once a second, the first time 1.5 s into the run.
  if (elTime >= kFirstLightUpdate) {
    elTime = std::fmod(elTime, kLightPeriod);
    if (run) {
      // By the run's first colour update every lamp of the start is built.
      if (!lampsReported_) reportMissingLamps();
      LightCalculation();
    }
  }
  if (etTime >= kSunPeriod) {
    etTime = std::fmod(etTime, kSunPeriod);
    if (run) SunCalculation();
  }
}

void TimeOfDay::SunCalculation() {
  TimeLerp = CycleAt(myTime);
  // Scenery 0 holds the only two direction keys.
  if (Sun) Sun->transform().setEulerAngles(Mathf::Lerp(sunAngles[0], sunAngles[1], TimeLerp));
}

void TimeOfDay::reportMissingLamps() {
  lampsReported_ = true;
  findByName(VehicleMat, "VehicleMat", true);
  findByName(EnvMat, "EnvMat", true);
  findByName(GasStatMat, "GasStatMat", true);
}

void TimeOfDay::LightCalculation() {
  findByName(VehicleMat, "VehicleMat", false);
  findByName(EnvMat, "EnvMat", false);
  findByName(GasStatMat, "GasStatMat", false);
  const float t = TimeLerp;
  Lights = Mathf::Lerp(1.f, LightsMin, Mathf::Clamp(t / LightsOff, 0.f, 1.f));

  const float white = Lights + 0.5f;
  emit(VehicleMat, Color(white, white, white, 1.f));
  emit(GasStatMat, Color(white, white, white, 1.f));
  emit(EnvMat, Color(Lights / 1.3f, Lights / 1.4f, Lights / 1.4f, 1.f));  // a little warm

  skyBoxes->setFloat("_OpacA", Mathf::Clamp(2.f * t, 0.f, 1.f));
  skyBoxes->setFloat("_OpacB", Mathf::Clamp(2.f * t - 1.f, 0.f, 1.f));

  RenderSettings& settings = scene().extension<RenderSettings>();
  settings.ambientLight = keyColor(skyColors, t);
  settings.fogColor = keyColor(fogColors, t);

  if (sunLight) {
    Light& sun = *sunLight;
    sun.color = keyColor(sunColors, t);
    sun.intensity = t / 1.15f + 0.55f;
    sun.shadowStrength = (Mathf::Clamp(t, kShadowsFrom, kShadowsFull) - kShadowsFrom) * 10.f;
    // Hard shadows, where the scene asks for them, are left alone.
    if (t < kShadowsFrom && sun.shadows == LightShadows::Soft) sun.shadows = LightShadows::None;
    if (t >= kShadowsFrom && sun.shadows == LightShadows::None) sun.shadows = LightShadows::Soft;
  }
  // 1.2 at the darkest, out by TimeLerp 0.3.
  if (nightSunLight) nightSunLight->intensity = (Mathf::Clamp(1.f - t, 0.7f, 1.f) - 0.7f) * 4.f;
}

Color TimeOfDay::keyColor(const std::vector<Color>& table, float t) const {
  const size_t base = 3 * static_cast<size_t>(scenery());
  if (table.size() < base + 3)
    throw SceneFault(std::string(kWho) + ": no colour keys for scenery " +
                     std::to_string(scenery()));
  const bool firstHalf = t <= 0.5f;
  const Color& from = table[firstHalf ? base : base + 1];
  const Color& to = table[firstHalf ? base + 1 : base + 2];
  const float f =
      firstHalf ? Mathf::Clamp(2.f * t, 0.f, 1.f) : Mathf::Clamp(2.f * t - 1.f, 0.f, 1.f);
  return Color(Mathf::Lerp(from.r, to.r, f), Mathf::Lerp(from.g, to.g, f),
               Mathf::Lerp(from.b, to.b, f), 1.f);
}

int TimeOfDay::scenery() const {
  return GameControllerScript ? std::max(0, GameControllerScript->selectedScenery) : 0;
}

bool TimeOfDay::playing() const {
  return GameControllerScript && GameControllerScript->MainGameState == states::kPlaying;
}

void TimeOfDay::fields(FieldVisitor& v) {
  v.field("TimeLerp", TimeLerp);
  v.field("Lights", Lights);
  v.field("LightsOff", LightsOff);
  v.field("LightsMin", LightsMin);
  v.field("myTime", myTime);
  v.field("elTime", elTime);
  v.field("etTime", etTime);
}

}  // namespace game
