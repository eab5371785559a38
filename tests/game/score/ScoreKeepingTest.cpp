/*
 * Runs the score keeper through start-up, countdown and the end of a run. A test starts it with
 * startScoreKeeper, sets the controller's state to playing and steps frames. Each whole second of
 * unscaled time is one tick, which adds to elapsedSinceStart and, after a grace of thirteen ticks,
 * takes one from TimeLeft. The keeper and the controller act on each other through MainGameState:
 * the keeper counts only during play, sets gameover itself when the time is up, and stores the
 * result whichever side ended the run.
 */
#include "game/score/ScoreKeeping.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/TextFlash.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// The score keeper runs its real start-up against a small HUD: the controller
// (held still), the time and turbo texts and the warning blip.
class ScoreKeepingTest : public testing_support::GameFixture {
 protected:
  // Builds the HUD, optionally without one of its objects, and starts the score keeper.
  ScoreKeeping& startScoreKeeper(const std::string& leaveOut = "") {
    {
      // The inner block ends this scope before the first frame, so the HUD is complete when the
      // keeper's start-up looks for its parts.
      BuildScope build(scene());
      GameController& gc = makeController();
      score->setEnabled(true);
      if (leaveOut != "TestText") scene().createObject("TestText");
      if (leaveOut != "TextTimeLeft")
        timeText = scene().createObject("TextTimeLeft").addComponent<Text>();
      GameObject& turbo = scene().createObject("TurboText");
      turboText = turbo.addComponent<Text>();
      turbo.addComponent<TextFlash>()->setEnabled(false);
      turbo.addComponent<Animator>();
      gc.TurboTextText = turboText;
      if (leaveOut != "Blip") {
        blip = scene().createObject("Blip").addComponent<AudioSource>();
        blip->playOnAwake = false;
      }
    }
    // A frame of length zero lets start-up run without adding to the first second.
    loop.frame(0.0);  // start-up only
    return *score;
  }
  // Whole seconds of unscaled time in quarter-second frames.
  void seconds(int n) {
    // 0.25 is exact in binary, so four frames add up to exactly one second and a tick falls on a
    // predictable frame.
    for (int i = 0; i < 4 * n; ++i) loop.frame(0.25);
  }

  Text* timeText = nullptr;
  Text* turboText = nullptr;
  AudioSource* blip = nullptr;
};

TEST_F(ScoreKeepingTest, StartLoadsTheStoredBestAndUnlockedCars) {
  struct Case {
    const char* name;
    bool stored;
    int highscore;
    int cars;  // the stored value
    int unlocked;
    int unlockedAsLoaded;
  };
  // The stored value is divided by kCarsFactor and brought into the range 0 to 18, which gives
  // unlockedCarsCurrent. Then unlockedCars is raised to at least 3. So two stored cars load as 2
  // and unlock 3, nineteen become 18 in both, and minus five give 0 and 3.
  const Case cases[] = {
      {"no keys stored", false, 0, 0, 3, 0},
      {"five cars", true, 77, 5 * ScoreKeeping::kCarsFactor, 5, 5},
      {"two cars are raised to three", true, 12, 2 * ScoreKeeping::kCarsFactor, 3, 2},
      {"a remainder is lost", true, 1, 6 * ScoreKeeping::kCarsFactor + 3, 6, 6},
      // Edited by hand: brought back into the game's range.
      {"nineteen cars are the whole roster", true, 5, 19 * ScoreKeeping::kCarsFactor, 18, 18},
      {"thousands of cars are the whole roster", true, 5, 7000, 18, 18},
      {"a negative count is none", true, 5, -5 * ScoreKeeping::kCarsFactor, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the keys of the previous case, so that the row without stored keys really finds
    // none.
    Preferences::deleteAll();
    if (c.stored) {
      Preferences::setInt("highscore", c.highscore);
      Preferences::setInt("cars", c.cars);
    }
    ScoreKeeping& s = startScoreKeeper();
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    EXPECT_EQ(s.hiScore, c.highscore);
    EXPECT_EQ(s.unlockedCars, c.unlocked);
    EXPECT_LE(s.unlockedCars, ScoreKeeping::kMaxUnlockedCars);
    EXPECT_EQ(s.unlockedCarsCurrent, c.unlockedAsLoaded);
    EXPECT_EQ(s.maxTurbos, 5);
    EXPECT_EQ(s.ScoreMultiplier, 1.f);
    EXPECT_EQ(s.TimeLeft, 10);
    EXPECT_EQ(s.MaxScore, 10);
    EXPECT_EQ(timeText->text, "");
    SceneManager::shutdown();
  }
}

TEST_F(ScoreKeepingTest, ANegativeStoredBestIsNoBest) {
  Preferences::deleteAll();
  Preferences::setInt("highscore", -40);
  ScoreKeeping& s = startScoreKeeper();
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  EXPECT_EQ(s.hiScore, 0);
}

TEST_F(ScoreKeepingTest, CountsNothingBeforePlayBegins) {
  ScoreKeeping& s = startScoreKeeper();
  for (const char* state : {"inmenu", "introanim"}) {
    controller->MainGameState = state;
    // Twenty seconds in each state would go well past the thirteen-tick grace if they counted.
    seconds(20);
  }
  EXPECT_EQ(s.elapsedSinceStart, 0);
  EXPECT_EQ(s.TimeLeft, 10);
  EXPECT_EQ(timeText->text, "");
}

// TimeLeft starts at 10 and begins to fall after thirteen ticks, so it reaches 0 on tick 13 + 10 =
// 23.
TEST_F(ScoreKeepingTest, RunWithoutPickupsEndsOnTheTwentyThirdTickOnce) {
  openTrace();
  ScoreKeeping& s = startScoreKeeper();
  controller->MainGameState = "playing";
  seconds(4);
  EXPECT_EQ(timeText->text, "");
  seconds(1);  // the fifth second is counted after this frame's text
  EXPECT_EQ(s.elapsedSinceStart, 5);
  EXPECT_EQ(timeText->text, "");
  // The text is written before the tick within a frame, so the display trails the count by one
  // frame.
  loop.frame(0.25);
  EXPECT_EQ(timeText->text, "10");
  seconds(8);
  EXPECT_EQ(s.elapsedSinceStart, 13);
  EXPECT_EQ(s.TimeLeft, 10);  // the grace of thirteen ticks
  seconds(1);
  EXPECT_EQ(s.TimeLeft, 9);
  seconds(2);
  loop.frame(0.0);
  // Sixteen ticks have passed, three of them after the grace, which leaves 7. Numbers below ten
  // are shown with two digits.
  EXPECT_EQ(timeText->text, "07");
  seconds(6);
  EXPECT_EQ(s.TimeLeft, 1);
  EXPECT_EQ(controller->MainGameState, "playing");
  EXPECT_NEAR(blip->volume, 0.3f, 1e-5f);  // the last blip, at one second left
  EXPECT_NEAR(blip->pitch, 1.f, 1e-5f);
  // A marker value: a blip would overwrite the volume, so finding 0.9 again proves that none was
  // played.
  blip->volume = 0.9f;
  seconds(1);
  EXPECT_EQ(s.TimeLeft, 0);
  EXPECT_EQ(s.elapsedSinceStart, 23);
  EXPECT_EQ(controller->MainGameState, "gameover");
  EXPECT_EQ(blip->volume, 0.9f);  // no blip at zero
  seconds(10);
  EXPECT_EQ(s.TimeLeft, 0);
  EXPECT_EQ(s.elapsedSinceStart, 23);  // nothing counts after the run
  // Ten more seconds have passed since the end, and the message has still been shown only once.
  EXPECT_EQ(popups("big"), std::vector<std::string>{"OUT OF TIME!"});
}

// Whichever way the run ends, its result is on disk at the end of that frame,
// with no results panel in the scene: nothing after the end can lose it.
TEST_F(ScoreKeepingTest, TheRunsResultIsStoredInTheFrameTheRunEnds) {
  struct Case {
    const char* name;
    int secondsBeforeTheEnd;  // seconds played before the run ends
    bool crash;               // ended by another part of the game, not the clock
    int storedBest;
    int expectedBest;  // the seconds and the neon cassette's five points
  };
  // Base points are the seconds plus 5 for the neon cassette: 23 + 5 = 28 beats 10 but not 40, and
  // 8 + 5 = 13 beats 5.
  const Case cases[] = {
      {"out of time, a new record", 23, false, 10, 28},
      {"out of time, the record stands", 23, false, 40, 40},
      {"a crash after eight seconds", 8, true, 5, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::deleteAll();
    Preferences::setInt("highscore", c.storedBest);
    Preferences::save();
    ScoreKeeping& s = startScoreKeeper();
    controller->MainGameState = "playing";
    s.CassettesNeonCollected = 1;  // five points, and a car unlocked
    s.unlockedCars = 4;
    if (c.crash) {
      seconds(c.secondsBeforeTheEnd);
      controller->MainGameState = "gameover";
      // The state was changed from outside, and the keeper sees it in the next frame. 0.01 s is
      // too short to complete a ninth second.
      loop.frame(0.01);
    } else {
      while (controller->MainGameState == "playing") loop.frame(0.25);
    }
    EXPECT_EQ(s.elapsedSinceStart, c.secondsBeforeTheEnd);
    // The best from before the run is kept apart, so it can still be shown after a new record has
    // replaced it.
    EXPECT_EQ(s.hiScoreBefore, c.storedBest);
    EXPECT_EQ(storedInt("highscore"), c.expectedBest);
    EXPECT_EQ(storedInt("cars"), 4 * ScoreKeeping::kCarsFactor);
    SceneManager::shutdown();
  }
}

TEST_F(ScoreKeepingTest, WarningBlipGrowsLouderAndHigherInTheLastFiveSeconds) {
  ScoreKeeping& s = startScoreKeeper();
  controller->MainGameState = "playing";
  struct Case {
    int left;  // after the step
    float volume;
    float pitch;
  };
  // Both values rise by 0.04 for each second that goes: volume is 0.34 - 0.04 x left and pitch is
  // 1.04 - 0.04 x left. At 3 seconds that makes 0.22 and 0.92.
  const Case cases[] = {{5, 0.14f, 0.84f},
                        {4, 0.18f, 0.88f},
                        {3, 0.22f, 0.92f},
                        {2, 0.26f, 0.96f},
                        {1, 0.30f, 1.00f}};
  for (const Case& c : cases) {
    // The step takes one second off before it picks the blip, so it starts one above the wanted
    // value.
    s.TimeLeft = c.left + 1;
    s.CountdownStep();
    EXPECT_EQ(s.TimeLeft, c.left);
    EXPECT_NEAR(blip->volume, c.volume, 1e-5f) << c.left;
    EXPECT_NEAR(blip->pitch, c.pitch, 1e-5f) << c.left;
  }
  blip->volume = 0.5f;
  s.TimeLeft = 7;
  s.CountdownStep();
  EXPECT_EQ(blip->volume, 0.5f);  // six seconds left: no blip
  // MaxScore keeps the largest TimeLeft reached. The small values above did not lower it from 10,
  // and the step from 40 raises it to 39.
  EXPECT_EQ(s.MaxScore, 10);
  s.TimeLeft = 40;
  s.CountdownStep();
  EXPECT_EQ(s.MaxScore, 39);
}

TEST_F(ScoreKeepingTest, SlowMotionDoesNotSlowTheCountdown) {
  ScoreKeeping& s = startScoreKeeper();
  controller->MainGameState = "playing";
  // Skips the grace, so the very next tick takes a second off.
  s.elapsedSinceStart = 13;
  Time::setTimeScale(0.2f);
  // At a time scale of 0.2 these three seconds are only 0.6 s of game time, which would not give a
  // single tick. In unscaled time they take TimeLeft from 10 to 7.
  seconds(3);
  EXPECT_EQ(s.TimeLeft, 7);
}

TEST_F(ScoreKeepingTest, ResettingTheSecondDelaysTheNextTick) {
  ScoreKeeping& s = startScoreKeeper();
  controller->MainGameState = "playing";
  for (int i = 0; i < 3; ++i) loop.frame(0.3);  // 0.9 s into a second
  s.elapsed = 0.f;                              // what a pickup does
  // Without the reset the total would be 1.8 s and a tick would have come. Counted from the reset
  // it is 0.9 s, and the 0.1 s that follows completes the second.
  for (int i = 0; i < 3; ++i) loop.frame(0.3);
  EXPECT_EQ(s.elapsedSinceStart, 0);
  loop.frame(0.1);
  EXPECT_EQ(s.elapsedSinceStart, 1);
}

TEST_F(ScoreKeepingTest, TrafficExtraIsDrawnEveryFifteenSecondsPlayed) {
  ScoreKeeping& s = startScoreKeeper();
  // Enough time that the countdown cannot end the run during the 30 seconds played.
  s.TimeLeft = 1000;
  controller->MainGameState = "playing";
  Random::queue({7.0, -5.0, 19.0});
  seconds(14);
  EXPECT_EQ(controller->trafficExtra, 0);
  seconds(1);
  EXPECT_EQ(controller->trafficExtra, 7);
  seconds(15);
  EXPECT_EQ(controller->trafficExtra, -5);
  controller->MainGameState = "gameover";
  seconds(15);
  EXPECT_EQ(controller->trafficExtra, -5);
  // Fifteen more seconds after the end draw nothing, so the third value, 19, is still waiting.
  EXPECT_EQ(Random::queued(), 1u);
}

TEST_F(ScoreKeepingTest, TurboRecountShowsTheStock) {
  ScoreKeeping& s = startScoreKeeper();
  const std::pair<int, const char*> cases[] = {{2, "TURBO x2"}, {0, ""}, {5, "TURBO x5"}};
  for (auto [stock, text] : cases) {
    // The recount builds the text from the stock held at that moment, so a change of stock has to
    // come before the call.
    s.turboAmount = stock;
    s.TurboRecount();
    EXPECT_EQ(turboText->text, text) << stock;
  }
}

TEST_F(ScoreKeepingTest, BasePointsAddSecondsAndEventsWithoutTheMultiplier) {
  ScoreKeeping& s = startScoreKeeper();
  s.elapsedSinceStart = 40;
  s.CassettesCollected = 6;
  s.CassettesGoldCollected = 2;
  s.CassettesElectroCollected = 1;
  s.CassettesNeonCollected = 1;
  s.NearMisses = 5;
  s.RoadBlockMisses = 2;
  s.TotalScore = 1000;
  s.CarsBlownUp = 9;
  s.TurbosUsed = 3;
  s.ScoreMultiplier = 1.5f;
  // The events add 27 points to the 40 seconds. TotalScore, CarsBlownUp, TurbosUsed and the
  // multiplier are set to values that would change the sum if they were counted.
  EXPECT_EQ(s.BasePoints(*controller), 67);
}

// Start-up needs the blip object. When it is absent the loop stops, and the message names the lost
// object and the component that asked for it.
TEST_F(ScoreKeepingTest, MissingBlipStopsTheGameNamingIt) {
  startScoreKeeper("Blip");
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("Blip"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("ScoreKeeping"), std::string::npos);
}

}  // namespace
