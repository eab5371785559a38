/*
 * Drives the day and night cycle through its start, its blends, its clock and its faults, and
 * reads the results back from the two lights, the render settings, the sky and the lamp materials.
 * A clock in seconds becomes TimeLerp, from which LightCalculation derives lamp level, colours,
 * intensities and shadows. Most tests call startAt, which queues the random clock before the first
 * frame draws it; they then set TimeLerp and call LightCalculation themselves or let frames run.
 */
#include "game/environment/TimeOfDay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameStates.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Three keys per table, each table its own colours, alpha other than 1 so that
// the blend's alpha of 1 shows.
const Color kSky[3] = {
    {0.1f, 0.2f, 0.3f, 0.5f}, {0.5f, 0.3f, 0.6f, 0.5f}, {0.9f, 0.7f, 0.2f, 0.5f}};
const Color kSun[3] = {{0.4f, 0.5f, 0.8f, 0.f}, {1.f, 0.4f, 0.5f, 0.f}, {0.8f, 0.6f, 0.3f, 0.f}};
const Color kFog[3] = {
    {0.05f, 0.04f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.2f, 0.2f}, {0.4f, 0.2f, 0.05f, 0.2f}};
const Vec3 kNightAngles(20.f, 200.f, 0.f);
const Vec3 kDuskAngles(4.f, 240.f, 0.f);

Color opaque(Color c) {
  c.a = 1.f;
  return c;
}

// The light's direction for world Euler angles.
Vec3 directionOf(const Vec3& euler) {
  return QuatMath::Euler(euler) * Vec3(0.f, 0.f, 1.f);
}

void expectColor(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

class TimeOfDayTest : public testing_support::GameFixture {
 protected:
  // The scene's partners: the controller, "Sun" and "Nightsun" with their lights,
  // the sky and three lamp materials handed over as the scene would.
  void buildPartners(bool withController = true, bool withSun = true, bool withNight = true) {
    if (withController) makeController();
    if (withSun) {
      sun = scene().createObject("Sun").addComponent<Light>();
      sun->type = LightType::Directional;
      sun->shadows = LightShadows::Soft;
    }
    if (withNight) night = scene().createObject("Nightsun").addComponent<Light>();
    cycle = scene().createObject("TimeOfDay").addComponent<TimeOfDay>();
    // The test keeps its own handles to the sky and the lamp materials, one material per role, so
    // it can tell which of them got which value.
    cycle->skyBoxes = sky = Material::create("TestSky", ShaderKind::Sky);
    cycle->skyColors = {kSky[0], kSky[1], kSky[2]};
    cycle->sunColors = {kSun[0], kSun[1], kSun[2]};
    cycle->fogColors = {kFog[0], kFog[1], kFog[2]};
    cycle->sunAngles = {kNightAngles, kDuskAngles};
    cycle->VehicleMat = vehicle = Material::create("TestVehicleLamps");
    cycle->EnvMat = env = Material::create("TestEnvLamps");
    cycle->GasStatMat = gas = Material::create("TestGasLamps");
  }
  // Starts the cycle with its random clock drawn as `clock` seconds.
  TimeOfDay& startAt(float clock) {
    buildPartners();
    Random::queue({clock});
    // A frame of zero length starts the cycle without moving the clock past the drawn value.
    loop.frame(0.0);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_FALSE(loop.faulted()) << loop.faultMessage();
    return *cycle;
  }
  RenderSettings& settings() { return scene().extension<RenderSettings>(); }
  void play() { controller->MainGameState = std::string(states::kPlaying); }
  // The blend that the keys give at `t`, by the halves of the cycle.
  static Color blend(const Color (&keys)[3], float t) {
    // Exactly 0.5 belongs to the first half, where the factor is 1 and gives the middle key. For
    // 0.25 the factor is 0.5, so fog red is 0.05 + 0.25 * 0.5 = 0.175; for 0.6 it is 0.2 between
    // the second and third keys, giving 0.3 + 0.1 * 0.2 = 0.32.
    const bool first = t <= 0.5f;
    const Color from = keys[first ? 0 : 1], to = keys[first ? 1 : 2];
    const float f = std::clamp(first ? 2.f * t : 2.f * t - 1.f, 0.f, 1.f);
    return opaque(from + (to - from) * f);
  }
  // The eased triangle wave of the clock, 160 s up and 160 s down.
  static float cycleAt(float seconds) {
    // One period is 320 s, so 320 counts as 0 again.
    const float x = std::fmod(seconds / 160.f, 2.f);
    // 80 s gives x = 0.5 and p = 0.5; 240 s gives x = 1.5 and the same p on the way down.
    const float p = 1.f - std::fabs(x - 1.f);
    // Smoothstep flattens the curve at both ends; at 60 s p = 0.375 becomes 0.140625 * 2.25, about
    // 0.316.
    return p * p * (3.f - 2.f * p);
  }

  Light* sun = nullptr;
  Light* night = nullptr;
  TimeOfDay* cycle = nullptr;
  MaterialPtr sky, vehicle, env, gas;
};

TEST_F(TimeOfDayTest, TheStartingClockSetsTheWholeLight) {
  struct Case {
    float myTime;
    float timeLerp;
    float lights;   // the lamp level
    float vehicle;  // each of r, g, b of the car and petrol station lamps
    float sunIntensity;
    float nightIntensity;
    float shadowStrength;
    LightShadows shadows;
    float opacA, opacB;
    int key;  // the key that every colour sits on
  };
  const float third = 1.f / 3.f;
  // At the middle key the vehicle lamps get the lamp level plus 0.5, and the sun gets 0.5 / 1.15 +
  // 0.55, about 0.985. The last row lies a full period after the first and must give the same
  // light, although myTime itself stays at 320.
  const Case cases[] = {
      {0.f, 0.f, 1.f, 1.5f, 0.55f, 1.2f, 0.f, LightShadows::None, 0.f, 0.f, 0},
      {80.f, 0.5f, third, third + 0.5f, 0.5f / 1.15f + 0.55f, 0.f, 1.f, LightShadows::Soft, 1.f,
       0.f, 1},
      {160.f, 1.f, 0.f, 0.5f, 1.f / 1.15f + 0.55f, 0.f, 1.f, LightShadows::Soft, 1.f, 1.f, 2},
      {320.f, 0.f, 1.f, 1.5f, 0.55f, 1.2f, 0.f, LightShadows::None, 0.f, 0.f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("myTime " + std::to_string(c.myTime));
    TimeOfDay& t = startAt(c.myTime);
    EXPECT_FLOAT_EQ(t.myTime, c.myTime);
    EXPECT_NEAR(t.TimeLerp, c.timeLerp, 1e-6f);
    EXPECT_NEAR(t.Lights, c.lights, 1e-6f);
    expectColor(vehicle->getColor("_EmissionColor"), Color(c.vehicle, c.vehicle, c.vehicle, 1.f),
                "vehicle lamps");
    expectColor(gas->getColor("_EmissionColor"), Color(c.vehicle, c.vehicle, c.vehicle, 1.f),
                "petrol station lamps");
    expectColor(env->getColor("_EmissionColor"),
                Color(c.lights / 1.3f, c.lights / 1.4f, c.lights / 1.4f, 1.f), "street lamps");
    EXPECT_NEAR(sun->intensity, c.sunIntensity, 1e-5f);
    EXPECT_NEAR(night->intensity, c.nightIntensity, 1e-5f);
    EXPECT_NEAR(sun->shadowStrength, c.shadowStrength, 1e-5f);
    EXPECT_EQ(sun->shadows, c.shadows);
    EXPECT_FLOAT_EQ(sky->getFloat("_OpacA"), c.opacA);
    EXPECT_FLOAT_EQ(sky->getFloat("_OpacB"), c.opacB);
    expectColor(settings().ambientLight, opaque(kSky[c.key]), "ambient");
    expectColor(sun->color, opaque(kSun[c.key]), "sun colour");
    expectColor(settings().fogColor, opaque(kFog[c.key]), "fog");
    // The sun's angles follow TimeLerp in a straight line: at 0.5 they are 12, 220, 0.
    const Vec3 want = directionOf(kNightAngles + (kDuskAngles - kNightAngles) * c.timeLerp);
    EXPECT_LT(glm::distance(sun->transform().forward(), want), 1e-4f);
    EngineServices::resetAll();
  }
}

TEST_F(TimeOfDayTest, BetweenTheKeysColoursBlendAndLampsDimUntilThreeQuarters) {
  TimeOfDay& t = startAt(0.f);
  struct Case {
    float timeLerp;
    float lights;
  };
  // The level falls in a straight line from 1 to 0 at 0.75 and then stays there: 0.25 gives 2/3
  // and 0.6 gives 0.2.
  for (const Case& c : {Case{0.25f, 1.f - 0.25f / 0.75f}, Case{0.6f, 1.f - 0.6f / 0.75f},
                        Case{0.75f, 0.f}, Case{0.9f, 0.f}}) {
    SCOPED_TRACE("TimeLerp " + std::to_string(c.timeLerp));
    t.TimeLerp = c.timeLerp;
    t.LightCalculation();
    EXPECT_NEAR(t.Lights, c.lights, 1e-6f);
    expectColor(settings().fogColor, blend(kFog, c.timeLerp), "fog");
    expectColor(settings().ambientLight, blend(kSky, c.timeLerp), "ambient");
    expectColor(sun->color, blend(kSun, c.timeLerp), "sun colour");
  }
  // A lamp level that stays on after the switch-off point.
  t.LightsMin = 0.2f;
  t.TimeLerp = 0.9f;
  t.LightCalculation();
  // At 0.9 the falling line has already reached 0, so the result is LightsMin itself.
  EXPECT_FLOAT_EQ(t.Lights, 0.2f);
}

TEST_F(TimeOfDayTest, TheSunCastsSoftShadowsFromThreeTenthsAndScenesHardShadowsStay) {
  struct Case {
    float timeLerp;
    LightShadows before;
    LightShadows after;
    float strength;
    float night;
  };
  // Strength climbs from 0 at 0.3 to 1 at 0.4, so 0.35 gives 0.5. The night light fades out by 0.3
  // and just before it still has 1.2 - 4 * 0.29 = 0.04. The mode switches at 0.3 itself, while the
  // strength is still 0, so soft shadows come in without a jump.
  const Case cases[] = {
      {0.29f, LightShadows::Soft, LightShadows::None, 0.f, 0.04f},
      {0.29f, LightShadows::None, LightShadows::None, 0.f, 0.04f},
      {0.29f, LightShadows::Hard, LightShadows::Hard, 0.f, 0.04f},
      {0.3f, LightShadows::None, LightShadows::Soft, 0.f, 0.f},
      {0.3f, LightShadows::Soft, LightShadows::Soft, 0.f, 0.f},
      {0.3f, LightShadows::Hard, LightShadows::Hard, 0.f, 0.f},
      {0.35f, LightShadows::None, LightShadows::Soft, 0.5f, 0.f},
      {0.4f, LightShadows::Hard, LightShadows::Hard, 1.f, 0.f},
  };
  TimeOfDay& t = startAt(0.f);
  for (const Case& c : cases) {
    SCOPED_TRACE("TimeLerp " + std::to_string(c.timeLerp));
    sun->shadows = c.before;
    t.TimeLerp = c.timeLerp;
    t.LightCalculation();
    EXPECT_EQ(sun->shadows, c.after);
    EXPECT_NEAR(sun->shadowStrength, c.strength, 1e-5f);
    EXPECT_NEAR(night->intensity, c.night, 1e-5f);
  }
}

TEST_F(TimeOfDayTest, OutsidePlayNothingMovesAndTheMenuKeepsItsStartingPoint) {
  for (std::string_view state : {states::kInMenu, states::kIntroAnim, states::kGameOver}) {
    SCOPED_TRACE(std::string(state));
    // At 55 s the curve is rising, with TimeLerp near 0.27, so a clock that ran on would show in
    // the fog and the sun's direction; near 0 s the curve is almost flat.
    TimeOfDay& t = startAt(55.f);
    controller->MainGameState = std::string(state);
    const float lerp = t.TimeLerp;
    const Color fog = settings().fogColor;
    const Vec3 direction = sun->transform().forward();
    frames(30 * 60);
    EXPECT_FLOAT_EQ(t.myTime, 55.f);
    EXPECT_FLOAT_EQ(t.TimeLerp, lerp);
    EXPECT_EQ(settings().fogColor, fog);
    EXPECT_EQ(sun->transform().forward(), direction);
    EngineServices::resetAll();
  }
}

TEST_F(TimeOfDayTest, InPlayTheClockRunsOnScaledTime) {
  TimeOfDay& t = startAt(10.f);
  play();
  Time::setTimeScale(0.5f);
  frames(160, 1.0 / 16.0);  // ten seconds
  EXPECT_NEAR(t.myTime, 15.f, 1e-4f);
  Time::setTimeScale(1.f);
  frames(160, 1.0 / 16.0);
  EXPECT_NEAR(t.myTime, 25.f, 1e-4f);
  // The 25 s mark falls on a quarter second of play, when the sun turns, so TimeLerp matches the
  // clock.
  EXPECT_NEAR(t.TimeLerp, cycleAt(25.f), 1e-6f);
}

// The sun turns four times a second; the colours follow once a second (the first
// time 1.5 s into play) from the position of the sun's last turn, so they lag it.
TEST_F(TimeOfDayTest, TheColoursLagTheSunByUpToOneSecond) {
  // From 60 s the cycle is in its first blend and the lamps are dimming, so each update changes
  // both the fog and the lamp level.
  const float start = 60.f;
  TimeOfDay& t = startAt(start);
  play();
  const float dt = 1.f / 16.f;  // a sixteenth: the clocks add up exactly
  const float startLights = t.Lights;
  const Color startFog = settings().fogColor;
  const auto lightsAt = [](float lerp) { return 1.f - std::min(lerp / 0.75f, 1.f); };
  for (int frame = 1; frame <= 56; ++frame) {
    loop.frame(dt);
    const float now = frame * dt;
    SCOPED_TRACE("at " + std::to_string(now) + " s of play");
    // The sun's last turn was on the latest quarter second.
    const float turned = std::floor(now * 4.f) / 4.f;
    EXPECT_NEAR(t.TimeLerp, cycleAt(start + turned), 1e-6f);
    EXPECT_LT(glm::distance(sun->transform().forward(),
                            directionOf(kNightAngles +
                                        (kDuskAngles - kNightAngles) * cycleAt(start + turned))),
              1e-4f);
    if (now < 1.5f) {
      EXPECT_FLOAT_EQ(t.Lights, startLights);
      EXPECT_EQ(settings().fogColor, startFog);
      continue;
    }
    // Colour updates at 1.5, 2.5 and 3.5 s; each runs before the sun's turn of
    // the same frame, so it takes the turn of a quarter second earlier.
    const float updated = std::floor(now - 0.5f) + 0.5f;
    const float seen = cycleAt(start + updated - 0.25f);
    EXPECT_NEAR(t.Lights, lightsAt(seen), 1e-6f);
    expectColor(settings().fogColor, blend(kFog, seen), "fog");
  }
}

TEST_F(TimeOfDayTest, AMissingPartnerStopsTheGameNamingIt) {
  struct Case {
    const char* name;
    // Builds the scene with something missing; this has to happen before the first frame, where
    // the cycle faults.
    std::function<void()> spoil;
    const char* named;
  };
  const Case cases[] = {
      {"no sun", [this] { buildPartners(true, false, true); }, "Sun"},
      {"no night light", [this] { buildPartners(true, true, false); }, "Nightsun"},
      {"no controller", [this] { buildPartners(false, true, true); }, "GameController"},
      {"two fog keys",
       [this] {
         buildPartners();
         cycle->fogColors.pop_back();
       },
       "fogColors"},
      {"one sun angle",
       [this] {
         buildPartners();
         cycle->sunAngles.pop_back();
       },
       "sunAngles"},
      {"no sky",
       [this] {
         buildPartners();
         cycle->skyBoxes = nullptr;
       },
       "sky"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    Random::queue({0.0});
    FrameLoop fresh;
    fresh.frame(0.0);
    ASSERT_TRUE(fresh.faulted());
    EXPECT_NE(fresh.faultMessage().find("TimeOfDay"), std::string::npos) << fresh.faultMessage();
    EXPECT_NE(fresh.faultMessage().find(c.named), std::string::npos) << fresh.faultMessage();
    EngineServices::resetAll();
  }
}

TEST_F(TimeOfDayTest, LampMaterialsAreFoundByNameOnTheSceneAndAMissingOneIsLoggedOnce) {
  buildPartners();
  cycle->VehicleMat = cycle->EnvMat = cycle->GasStatMat = nullptr;
  // The street lamps are drawn already; the petrol station comes later in the run.
  const auto drawnWith = [this](const char* object, const char* material) {
    // Object and material names differ, so a search by object name would find nothing.
    auto* r = scene().createObject(object).addComponent<MeshRenderer>();
    r->sharedMaterial = Material::create(material);
    return r->sharedMaterial;
  };
  const MaterialPtr street = drawnWith("StreetLamp", "EnvMat");
  const MaterialPtr car = drawnWith("CarLamps", "VehicleMat");
  Random::queue({0.0});
  loop.frame(0.0);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  EXPECT_EQ(cycle->EnvMat, street);
  EXPECT_EQ(cycle->VehicleMat, car);
  EXPECT_EQ(cycle->GasStatMat, nullptr);
  // The clock starts at 0, so the lamp level is 1 and the divisors 1.3 and 1.4 alone set the
  // colour.
  expectColor(street->getColor("_EmissionColor"), Color(1.f / 1.3f, 1.f / 1.4f, 1.f / 1.4f, 1.f),
              "street lamps");
  EXPECT_EQ(Log::warningCount(), 0) << "the menu reports nothing yet";

  play();
  frames(24, 1.0 / 16.0);  // the first colour update of the run
  // The petrol station's material is still missing, and only now is that reported.
  EXPECT_EQ(Log::warningCount(), 1);
  EXPECT_NE(Log::lastMessage().find("GasStatMat"), std::string::npos) << Log::lastMessage();
  const MaterialPtr station = drawnWith("PetrolStation", "GasStatMat");
  // One more second brings the next colour update, which searches again and finds the material
  // that has since appeared.
  frames(16, 1.0 / 16.0);
  EXPECT_EQ(cycle->GasStatMat, station);
  EXPECT_GT(station->getColor("_EmissionColor").r, 0.5f);
  frames(160, 1.0 / 16.0);
  // Ten seconds bring ten more updates, and none of them logs again.
  EXPECT_EQ(Log::warningCount(), 1);
}

}  // namespace
