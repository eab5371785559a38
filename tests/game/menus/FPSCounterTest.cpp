/*
 * Feeds the frame rate counter single frames of known length and checks both its label and its fps
 * value.
 */
#include "game/menus/FPSCounter.h"

#include "engine/ui/Text.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;

namespace {

using FPSCounterTest = testing_support::HudFixture;

TEST_F(FPSCounterTest, ShowsTheRateOfTheLastFrameRounded) {
  GameObject& o = scene().createObject("FPS");
  Text& shown = testing_support::addText(o, "");
  auto* counter = o.addComponent<game::FPSCounter>();
  const std::pair<double, const char*> cases[] = {
      {1.0 / 60.0, "EVBEEZS: 60"},   {1.0 / 30.0, "EVBEEZS: 30"},
      {1.0 / 144.0, "EVBEEZS: 144"}, {1.0 / 59.6, "EVBEEZS: 60"},  // rounded, not cut off
      {1.0 / 60.4, "EVBEEZS: 60"},   {0.04, "EVBEEZS: 25"},
  };
  for (auto [dt, expected] : cases) {
    SCOPED_TRACE(expected);
    // One frame per case: going from 60 straight to 30 shows that the counter does not average
    // over earlier frames.
    step(1, dt);
    EXPECT_EQ(shown.text, expected);
    EXPECT_NEAR(counter->fps, 1.0 / dt, 1e-2);
  }
}

}  // namespace
