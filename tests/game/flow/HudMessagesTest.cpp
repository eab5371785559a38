// The pop-up texts, the turbo effects and the timed messages of the game controller.
#include <cmath>

#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Drives a controller whose templates, anchors and canvas are wired by hand, then checks its
// messages in two ways: through the live copies that its TextPop references point to, and through
// the popup events in the trace. Both views are needed, because a message can be traced without
// being shown.
class HudMessagesTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Opened before anything pops up, since centrals() reads the messages back from the trace.
    openTrace();
    GameController& gc = makeController();
    canvas = &scene().createObject("Canvas");
    gc.Canvas = canvas;
    gc.BigText = textTemplate("BigCopy");
    gc.SmallTextA = textTemplate("SmallCopy");
    gc.CentralTextA = textTemplate("CentralCopyA");
    gc.CentralTextB = textTemplate("CentralCopyB");
    gc.CentralTextC = textTemplate("CentralCopyC");
    gc.BigTextorig = &anchor("BigText", Vec3(0.f, 300.f, 0.f));
    gc.SmallTextAorig = &anchor("SmallTextA", Vec3(0.f, -200.f, 0.f));
    gc.CentralTextAorig = &anchor("CentralTextAorig", Vec3(10.f, 20.f, 0.f));
    // A scale other than 1 lets a test tell that central copies take their size from this anchor
    // as well as their place.
    gc.CentralTextAorig->transform().setLocalScale(Vec3(1.5f));
  }
  GameObject& anchor(const std::string& name, const Vec3& at) {
    GameObject& a = scene().createObject(name);
    a.transform().setPosition(at);
    return a;
  }
  // The text sits on the copy's first child, not on the copy itself. Nothing is checked on the
  // way, so pass only copies that have such a child with a Text on it.
  static const Text& label(const GameObject& copy) {
    return *copy.transform().child(0)->gameObject().getComponent<Text>();
  }
  // The central pop-ups traced so far, as (style, text).
  std::vector<std::pair<int, std::string>> centrals() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : traced("popup"))
      if (e["kind"] == "central") out.emplace_back(e["style"].get<int>(), e["text"]);
    return out;
  }
  void seconds(double s, double dt = 0.1) {
    // Adding 0.5 rounds to the nearest whole frame: 2.9 / 0.1 can come out just below 29, and
    // plain truncation would then run only 28 frames.
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) loop.frame(dt);
  }

  GameObject* canvas = nullptr;
};

TEST_F(HudMessagesTest, BigAndSmallPopUpsAreCopiedAtTheirAnchorsUnderTheCanvas) {
  GameController& gc = *controller;
  gc.BigTextPop("CRASHED!");
  gc.SmallTextAPop("+2");
  GameObject* big = gc.TextPopA.get();
  GameObject* small = gc.TextPopB.get();
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(big->transform().parent(), &canvas->transform());
  EXPECT_EQ(small->transform().parent(), &canvas->transform());
  EXPECT_EQ(big->transform().position(), Vec3(0.f, 300.f, 0.f));
  EXPECT_EQ(small->transform().position(), Vec3(0.f, -200.f, 0.f));
  EXPECT_EQ(label(*big).text, "CRASHED!");
  EXPECT_EQ(label(*small).text, "+2");
  // The 0.8 is set on the child that carries the text, so it is the child's local scale that
  // counts here.
  EXPECT_EQ(small->transform().child(0)->localScale(), Vec3(0.8f));
  EXPECT_EQ(popups("big"), std::vector<std::string>{"CRASHED!"});
  EXPECT_EQ(popups("small"), std::vector<std::string>{"+2"});
}

TEST_F(HudMessagesTest, CentralStyleOutOfRangeKeepsThePreviousTemplate) {
  GameController& gc = *controller;
  gc.CentralTextAPop("NOTHING YET", 7);
  EXPECT_FALSE(gc.TextPopC);  // no style was ever chosen: nothing is shown
  EXPECT_EQ(gc.CentralTextsOut, 0) << "only messages shown are counted";
  gc.CentralTextAPop("ROAD BLOCK AHEAD!", 1);
  EXPECT_EQ(gc.CentralTextsOut, 1);
  GameObject* first = gc.TextPopC.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "CentralCopyB");
  // Style -1 selects nothing new, so the template of the last valid call, style 1, is used again
  // and a second CentralCopyB appears.
  gc.CentralTextAPop("AGAIN", -1);
  GameObject* second = gc.TextPopC.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);  // central pop-ups overlap, they do not queue
  EXPECT_EQ(second->name(), "CentralCopyB");
  EXPECT_EQ(label(*second).text, "AGAIN");
  EXPECT_EQ(second->transform().localScale(), Vec3(1.5f));
  EXPECT_EQ(second->transform().position(), Vec3(10.f, 20.f, 0.f));
  gc.CentralTextAPop("NEAR MISS!", 0);
  EXPECT_EQ(gc.TextPopC->name(), "CentralCopyA");
  gc.CentralTextAPop("NEW CAR UNLOCKED!", 2);
  EXPECT_EQ(gc.TextPopC->name(), "CentralCopyC");
  EXPECT_EQ(gc.CentralTextsOut, 4);
  loop.frame(1.0 / 60.0);
  // Both B copies are still there after a frame: the later pop-ups took over TextPopC without
  // destroying them.
  EXPECT_EQ(countNamed("CentralCopyB"), 2);
  // Five requests against a count of 4: the trace also records style 7, which showed nothing, so
  // the two totals differ by one.
  ASSERT_EQ(centrals().size(), 5u);
  EXPECT_EQ(centrals()[0], std::make_pair(7, std::string("NOTHING YET")));
}

TEST_F(HudMessagesTest, TurboStartAddsFiveSecondsAndShowsPlusFiveOnce) {
  GameController& gc = *controller;
  makeCar();
  // Away from the origin, so that the flash's matching position shows it was placed at the car and
  // not left at zero.
  gc.Car->transform().setPosition(Vec3(3.f, 0.f, 50.f));
  gc.TurboInitFlash = plainTemplate("TurboFlash");
  Animator& effects = animatorWith(gc.gameObject(), {"screenflashmild", "turboslowmo", "gameover"});
  gc.AnimatorComp = &effects;
  score->TimeLeft = 7;
  gc.TurboAnims();
  EXPECT_EQ(score->TimeLeft, 12);
  EXPECT_EQ(popups("small"), std::vector<std::string>{"+5"});
  EXPECT_EQ(effects.currentState(), "turboslowmo");  // played after the mild flash
  GameObject* flash = gc.TurboFlashChild.get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->transform().parent(), &gc.Car->transform());
  EXPECT_EQ(flash->transform().position(), Vec3(3.f, 0.f, 50.f));
}

TEST_F(HudMessagesTest, MenuMessagesComeAfterThreeAndFiveSecondsInAnyState) {
  GameController& gc = *controller;
  score->unlockedCars = 4;
  score->hiScore = 321;
  gc.startRoutine(gc.DelayedCarTextA(3.f));
  gc.startRoutine(gc.DelayedCarTextB(5.f));
  // Both routines start together, so the checks fall at 2.9, 3.1 and 5.1 seconds: just before and
  // after the first message at 3, then just after the second at 5.
  seconds(2.9);
  EXPECT_TRUE(centrals().empty());
  gc.MainGameState = "introanim";  // the player started the run early
  seconds(0.2);
  ASSERT_EQ(centrals().size(), 1u);
  EXPECT_EQ(centrals()[0], std::make_pair(2, std::string("CARS UNLOCKED: 4 / 18")));
  seconds(2.0);
  ASSERT_EQ(centrals().size(), 2u);
  EXPECT_EQ(centrals()[1], std::make_pair(0, std::string("HISCORE: 321")));
}

TEST_F(HudMessagesTest, ScoreAnnouncementRunsOnRealTimeAndStopsWithTheRun) {
  GameController& gc = *controller;
  gc.MainGameState = "playing";
  score->elapsedSinceStart = 40;
  score->CassettesGoldCollected = 1;
  // The first wait takes 30. The message at 30 s takes 40 for the next one, due at 70 s, which
  // leaves only 25 queued. The run ends at about 30.1 s and the test goes on to 75.1 s, past that
  // second due time, yet the 25 stays in the queue.
  Random::queue({30.0, 40.0, 25.0});  // the waits of three announcements
  // At this scale 30 real seconds are only 6 of game time, so a message seen by 30.1 s shows that
  // the wait ignores the scale.
  Time::setTimeScale(0.2f);           // slow motion does not hold it back
  gc.TimeControl = 0.2f;
  gc.startRoutine(gc.ScoreAnnounce());
  seconds(29.9);
  EXPECT_TRUE(centrals().empty());
  seconds(0.2);
  ASSERT_EQ(centrals().size(), 1u);
  EXPECT_EQ(centrals()[0], std::make_pair(2, std::string("SCORE: 42")));
  EXPECT_EQ(Random::queued(), 1u);  // the next one is on its way
  gc.MainGameState = "gameover";
  seconds(45.0);
  EXPECT_EQ(centrals().size(), 1u);  // due after the end: nothing shown
  EXPECT_EQ(Random::queued(), 1u);   // and not renewed
}

TEST_F(HudMessagesTest, NoScoreIsAnnouncedWhenTheRunEndsFirst) {
  GameController& gc = *controller;
  gc.MainGameState = "introanim";
  gc.CalculateIntroWaypoint();  // no waypoints: play begins and the announcement starts
  ASSERT_EQ(gc.MainGameState, "playing");
  gc.MainGameState = "gameover";
  // Quarter-second frames cover the 50 seconds in 200 frames instead of 500.
  seconds(50.0, 0.25);
  EXPECT_TRUE(centrals().empty());
}

}  // namespace
