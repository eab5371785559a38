/*
 * Follows a floating message through three frames and checks its sideways drift and its climb,
 * which grows with each frame and with the controller's count of messages.
 */
#include "game/environment/FloatUp.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"
#include "game/flow/GameController.h"

using namespace engine;

namespace {

class FloatUpTest : public testing_environment::EnvironmentFixture {
 protected:
  void SetUp() override {
    EnvironmentFixture::SetUp();
    {
      BuildScope build(scene());
      controller = scene().createObject("GameController").addComponent<game::GameController>();
      // Disabled, so the controller's own updates stay out and the count is what the test sets.
      controller->setEnabled(false);
    }
    controller->CentralTextsOut = 4;
  }
  game::GameController* controller = nullptr;
};

TEST_F(FloatUpTest, RisesFasterEachFrameAndFasterStillForEveryNewerMessage) {
  Random::queue({0.1});  // the sideways drift per frame
  game::FloatUp& f = make<game::FloatUp>("NearMissText", {50.f, 200.f, 0.f});
  frames(1);  // start, then the first frame's move
  // The message takes the count at its start, 4, as its baseline.
  EXPECT_EQ(f.upSpeed, 4);
  EXPECT_FLOAT_EQ(f.randomness, 0.1f);
  // Rises by 0.01, 0.02, 0.03 ... while no other message follows.
  float y = 200.f + 0.01f;
  EXPECT_NEAR(f.transform().position().y, y, 1e-4f);
  frames(1);
  y += 0.02f;
  EXPECT_NEAR(f.transform().position().y, y, 1e-4f);
  controller->CentralTextsOut = 6;  // two more messages came up
  frames(1);
  // The third frame adds its own 0.03 plus 0.01 for each message past the baseline, (6 - 4) * 0.01
  // = 0.02, so y goes from 200.03 to 200.08.
  y += 0.02f + 0.03f;
  EXPECT_NEAR(f.transform().position().y, y, 1e-4f);
  EXPECT_NEAR(f.transform().position().x, 50.f + 3 * 0.1f, 1e-4f);
  EXPECT_EQ(f.transform().position().z, 0.f);
}

}  // namespace
