/*
 * Checks that the lamp pool's projector material receives the time of day's lamp level times a
 * multiplier, and that the loop faults with a telling message when a partner is absent. The
 * fixture puts projector and switch on one object and keeps the cycle disabled, so the test writes
 * the lamp level by hand and the switch passes it on in the next frame.
 */
#include "game/environment/LightSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Projector.h"
#include "game/environment/TimeOfDay.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class LightSwitchTest : public testing_support::GameFixture {
 protected:
  // A lamp's projector with its own material; the cycle is there only for its
  // lamp level, so it is never started.
  void build(bool withCycle = true, bool withProjector = true, bool withMaterial = true) {
    if (withCycle) {
      cycle = scene().createObject("TimeOfDay").addComponent<TimeOfDay>();
      cycle->setEnabled(false);
    }
    GameObject& pool = scene().createObject("LampPool");
    if (withProjector) {
      auto* p = pool.addComponent<Projector>();
      // The test keeps its own handle to the material, so it can read back what the switch writes.
      if (withMaterial) p->material = lamp = Material::create("Pool", ShaderKind::Projector);
    }
    lightSwitch = pool.addComponent<LightSwitch>();
  }
  TimeOfDay* cycle = nullptr;
  LightSwitch* lightSwitch = nullptr;
  MaterialPtr lamp;
};

TEST_F(LightSwitchTest, ThePoolFollowsTheLampLevelTimesItsMultiplier) {
  build();
  struct Case {
    float lights;
    float multiplier;
    float intensity;
  };
  for (const Case& c : {Case{1.f, 2.f, 2.f}, Case{1.f / 3.f, 2.f, 2.f / 3.f}, Case{0.f, 2.f, 0.f},
                        Case{1.f, 3.5f, 3.5f}, Case{0.5f, 3.5f, 1.75f}}) {
    SCOPED_TRACE("lamps " + std::to_string(c.lights) + " x " + std::to_string(c.multiplier));
    cycle->Lights = c.lights;
    lightSwitch->multiplier = c.multiplier;
    frames(1);
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    EXPECT_EQ(lightSwitch->LightMat, lamp);
    EXPECT_FLOAT_EQ(lamp->getFloat("_IntenceVal"), c.intensity);
  }
  // The cases above set the multiplier themselves, so its built-in value is read from a new
  // component.
  EXPECT_FLOAT_EQ(LightSwitch().multiplier, 2.f);
}

TEST_F(LightSwitchTest, AMissingPartnerStopsTheGameNamingIt) {
  struct Case {
    const char* name;
    bool cycle, projector, material;
    const char* named;
  };
  // The material flag counts only when there is a projector, so the second case passes false for
  // both.
  for (const Case& c : {Case{"no time of day", false, true, true, "TimeOfDay"},
                        Case{"no projector", true, false, false, "Projector"},
                        Case{"a projector without material", true, true, false, "material"}}) {
    SCOPED_TRACE(c.name);
    build(c.cycle, c.projector, c.material);
    // A new loop per case carries no fault over from the case before.
    FrameLoop fresh;
    fresh.frame(1.0 / 60.0);
    ASSERT_TRUE(fresh.faulted());
    EXPECT_NE(fresh.faultMessage().find("LightSwitch"), std::string::npos) << fresh.faultMessage();
    EXPECT_NE(fresh.faultMessage().find(c.named), std::string::npos) << fresh.faultMessage();
    EngineServices::resetAll();
  }
}

}  // namespace
