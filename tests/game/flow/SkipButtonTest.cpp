/*
 * Builds a results panel by hand and clicks its skip button. On the first frame the button looks
 * up the tally through its ScoreCounter; a click then changes the black screen's alpha and shows
 * the listed objects. Leaving ScoreCounter unset makes that first frame fault the loop, which the
 * last test relies on.
 */
#include "game/flow/SkipButton.h"

#include "engine/core/Lookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/score/CountUpNFlash.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;

namespace {

class SkipButtonTest : public testing_support::HudFixture {
 protected:
  // The results panel under "BlackScreen": the tally, two hidden elements and the button.
  SkipButton& panel(bool withScoreCounter = true) {
    GameObject& black = scene().createObject("BlackScreen");
    black.addComponent<RawImage>()->color = Color(0.1f, 0.2f, 0.3f, 0.6f);
    GameObject& results = scene().createObject("Results", &black.transform());
    GameObject& score = scene().createObject("ScoreCounter", &results.transform());
    // Disabled so the tally does not run by itself, which keeps its phase at 0 for the check after
    // the click.
    score.addComponent<CountUpNFlash>()->setEnabled(false);
    for (const char* name : {"PointsList", "Restart"}) {
      GameObject& hidden = scene().createObject(name, &results.transform());
      hidden.setActive(false);
      hiddenOnes.push_back(&hidden);
    }
    GameObject& button = scene().createObject("Skip", &results.transform());
    button.addComponent<Button>();
    SkipButton* skip = button.addComponent<SkipButton>();
    // Left unset on request, to provoke the start-up fault.
    if (withScoreCounter) skip->ScoreCounter = &score;
    for (GameObject* o : hiddenOnes) skip->GOs.push_back(o);
    return *skip;
  }
  std::vector<GameObject*> hiddenOnes;
};

TEST_F(SkipButtonTest, ClickMakesTheBlackScreenAlpha255AndRevealsItsObjects) {
  SkipButton& skip = panel();
  step(1);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  EXPECT_EQ(skip.CountUpNFlash.get(), Find("ScoreCounter")->getComponent<CountUpNFlash>());
  for (GameObject* o : hiddenOnes) EXPECT_FALSE(o->activeSelf());

  skip.gameObject().getComponent<Button>()->OnPointerClick();
  const Color black = Find("BlackScreen")->getComponent<RawImage>()->color;
  // Only the alpha changes, from 0.6 to 255; red, green and blue keep the values given in panel().
  EXPECT_EQ(black, Color(0.1f, 0.2f, 0.3f, 255.f));
  EXPECT_EQ(skip.color, black);
  for (GameObject* o : hiddenOnes) EXPECT_TRUE(o->activeSelf()) << o->name();
  EXPECT_EQ(skip.CountUpNFlash->phase, 0) << "the skip does not drive the tally";
}

TEST_F(SkipButtonTest, WithoutItsScoreCounterTheSceneIsAtFault) {
  panel(/*withScoreCounter=*/false);
  step(1);
  ASSERT_TRUE(loop.faulted());
  // The fault message has to name both the component and the unset field.
  EXPECT_NE(loop.faultMessage().find("SkipButton"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("ScoreCounter"), std::string::npos);
}

}  // namespace
