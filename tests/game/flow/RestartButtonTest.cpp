/*
 * Clicks the restart button in a registered scene and checks that the preferences reach the disk
 * and the scene is built again. The click writes the save at once, while the reload shows only
 * after the next frame. The trace counts the saves, and a counter in the scene builder counts the
 * loads.
 */
#include "game/flow/RestartButton.h"

#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;

namespace {

class RestartButtonTest : public testing_support::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    SceneManager::registerScene("KVR_SampleScene", [this](Scene& s) {
      ++builds;
      s.createObject("GameController").addComponent<GameController>()->setEnabled(false);
      GameObject& restart = s.createObject("Restart");
      restart.addComponent<Button>();
      restart.addComponent<RestartButton>();
    });
    SceneManager::loadImmediately("KVR_SampleScene");
  }
  int builds = 0;
};

TEST_F(RestartButtonTest, SavesThePreferencesOnceAndReloadsTheCurrentScene) {
  step(1);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  // Held as a Ref so that it turns false once the old object is destroyed; a raw pointer could not
  // tell.
  Ref<GameObject> oldController = Find("GameController");
  Preferences::setInt("highscore", 178);
  Preferences::setInt("cars", 4 * ScoreKeeping::kCarsFactor);
  Preferences::setFloat("sv", 0.25f);
  Preferences::setFloat("mv", 0.5f);

  Find("Restart")->getComponent<Button>()->OnPointerClick();
  const auto saves = traced("prefs");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["highscore"], 178);
  EXPECT_EQ(saves[0]["cars"], 4 * ScoreKeeping::kCarsFactor);
  EXPECT_FLOAT_EQ(saves[0]["sv"].get<float>(), 0.25f);
  EXPECT_FLOAT_EQ(saves[0]["mv"].get<float>(), 0.5f);

  step(1);
  // One build from SetUp and one from the restart.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(SceneManager::activeScene().name(), "KVR_SampleScene");
  EXPECT_FALSE(oldController) << "every object of the scene is made afresh";
  ASSERT_NE(Find("GameController"), nullptr);
  EXPECT_EQ(Find("GameController")->getComponent<GameController>()->MainGameState, "inmenu");
  // storedInt reopens the file, so a value that was only set in memory would not be found.
  EXPECT_EQ(storedInt("highscore"), 178) << "on disk before the reload";
}

}  // namespace
