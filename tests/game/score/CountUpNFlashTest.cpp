/*
 * Runs the final score tally of the results panel from a finished run to its last phase. A test
 * prepares the controller and keeper with run, builds the tally object with tally, and then steps
 * frames while the phase goes from counting (0) through the flash to the revealed high score line
 * (3). The first step matters most: there the tally works out the score, settles the high score
 * with the keeper and fills in the line that is still hidden. Stored preferences and the trace
 * outlive that object, and through them the tests see what was written and how often.
 */
#include "game/score/CountUpNFlash.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

// Red is only 0.2, so a jump to white shows clearly in the red channel.
const Color kScoreColor(0.2f, 0.6f, 1.f, 1.f);

class CountUpNFlashTest : public testing_support::HudFixture {
 protected:
  // The end of a run: controller and keeper as the run left them, the tally
  // object still hidden, as on the results panel during play.
  ScoreKeeping& run(int storedHighscore, int secondsPlayed, float multiplier) {
    // Stored before the keeper is made, so that the keeper can load it as the best from before the
    // run.
    Preferences::setInt("highscore", storedHighscore);
    makeController("gameover");
    ScoreKeeping& keeper = makeKeeper();
    keeper.elapsedSinceStart = secondsPlayed;
    keeper.ScoreMultiplier = multiplier;
    return keeper;
  }
  CountUpNFlash& tally(bool withPreviousLine = true) {
    GameObject& o = scene().createObject("ScoreCounter");
    // Kept inactive while it is being built: the tally needs its text, its sound and the child
    // line in place when it starts, and activating it at the end lets that happen.
    o.setActive(false);
    addText(o, "", kScoreColor);
    auto* blip = o.addComponent<AudioSource>();
    blip->playOnAwake = false;
    // 4000 zero samples at 8000 a second last half a second, so the clip is still playing when a
    // test asks right after the flash has started.
    blip->clip = std::make_shared<AudioClip>("blip", 1, 8000, std::vector<float>(4000));
    auto* counter = o.addComponent<CountUpNFlash>();
    if (withPreviousLine) {
      GameObject& line = scene().createObject("PreviousHighscore", &o.transform());
      addText(line, "");
      line.setActive(false);
    }
    o.setActive(true);
    return *counter;
  }
  // Frames until the tally has shown the previous high score (or a limit).
  int runToTheEnd(CountUpNFlash& c) {
    int n = 0;
    while (c.phase != 3 && n < 600) {
      step(1);
      ++n;
    }
    return n;
  }
  // The line is the tally's first child, so this works only for a tally built with it. It can be
  // read while the line is still hidden.
  static Text& previousLine(CountUpNFlash& c) {
    return *c.transform().child(0)->gameObject().getComponent<Text>();
  }
};

// The base points times the multiplier in float arithmetic, truncated.
TEST_F(CountUpNFlashTest, FinalScoreIsTheBasePointsTimesTheMultiplierTruncated) {
  struct Case {
    int seconds, cassettes, gold, neon, electro, nearMisses, roadblocks;
    float multiplier;
    int expected;
  };
  // In the first row the events add 27 points to 110 seconds, and 137 x 1.3 = 178.1 is cut to 178.
  // The second row has no roadblock misses, so its events add 21 to 40, and 61 x 1.1 = 67.1 gives
  // 67. The two roadblock misses are thus worth 3 points each.
  const Case cases[] = {
      {110, 6, 2, 1, 1, 5, 2, 1.3f, 178},  // 137 points
      {40, 6, 2, 1, 1, 5, 0, 1.1f, 67},    // 61 points
      {100, 0, 0, 0, 0, 0, 0, 1.2f, 120},
      {7, 0, 0, 0, 0, 0, 0, 1.f, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expected);
    ScoreKeeping& keeper = run(0, k.seconds, k.multiplier);
    keeper.CassettesCollected = k.cassettes;
    keeper.CassettesGoldCollected = k.gold;
    keeper.CassettesNeonCollected = k.neon;
    keeper.CassettesElectroCollected = k.electro;
    keeper.NearMisses = k.nearMisses;
    keeper.RoadBlockMisses = k.roadblocks;
    CountUpNFlash& counter = tally();
    // The final score is known after this one frame, long before the count-up has reached it on
    // screen.
    step(1);
    EXPECT_EQ(counter.story, k.expected);
    EXPECT_EQ(keeper.hiScoreCurrent, k.expected);
    runToTheEnd(counter);
    EXPECT_EQ(counter.gameObject().getComponent<Text>()->text, std::to_string(k.expected));
    EXPECT_EQ(storedInt("highscore"), k.expected);
    // Takes down the controller, keeper and tally of this case, so that the next one builds its
    // own in a fresh scene.
    SceneManager::shutdown();
    SceneManager::loadImmediately("FrameFixture");
  }
}

// The line shows the high score from before the run; only a higher score replaces it.
TEST_F(CountUpNFlashTest, PreviousHighscoreLineAndTies) {
  struct Case {
    int stored, seconds;
    float multiplier;
    int kept;
  };
  // A tie at 150 leaves the record alone, 137 x 1.3 = 178 beats 150, and the same 178 falls short
  // of 200.
  const Case cases[] = {{150, 150, 1.f, 150}, {150, 137, 1.3f, 178}, {200, 137, 1.3f, 200}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    ScoreKeeping& keeper = run(k.stored, k.seconds, k.multiplier);
    CountUpNFlash& counter = tally();
    step(1);
    EXPECT_EQ(previousLine(counter).text, "PREVIOUS HIGHSCORE: " + std::to_string(k.stored));
    EXPECT_FALSE(previousLine(counter).gameObject().activeSelf()) << "shown after the flash";
    EXPECT_EQ(keeper.hiScore, k.kept);
    EXPECT_EQ(storedInt("highscore"), k.kept);
    runToTheEnd(counter);
    EXPECT_TRUE(previousLine(counter).gameObject().activeSelf());
    // Checked again at the end because the record may have changed by now: in the second case 178
    // is stored, yet the line still says 150.
    EXPECT_EQ(previousLine(counter).text, "PREVIOUS HIGHSCORE: " + std::to_string(k.stored));
    SceneManager::shutdown();
    SceneManager::loadImmediately("FrameFixture");
  }
}

TEST_F(CountUpNFlashTest, CountsUpThenFlashesWhiteBackToItsOwnColourThenRevealsTheLine) {
  run(0, 137, 1.3f);
  CountUpNFlash& counter = tally();
  Text& text = *counter.gameObject().getComponent<Text>();
  step(1);
  ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
  EXPECT_EQ(counter.phase, 0);
  // The text already holds a number after the first frame. std::stoi would throw on text without
  // one.
  int previous = std::stoi(text.text);
  while (counter.phase == 0) {
    step(1);
    const int shown = std::stoi(text.text);
    // Equality is allowed, since two frames in a row may show the same whole number.
    EXPECT_GE(shown, previous) << "the count only rises";
    previous = shown;
  }
  EXPECT_EQ(text.text, "178");
  step(1);  // the flash starts
  EXPECT_TRUE(counter.gameObject().getComponent<AudioSource>()->isPlaying());
  // The limit is 0.25 and not full white, which leaves room for the colour to have begun its way
  // back within this frame.
  EXPECT_GT(text.color.r, kScoreColor.r + 0.05f) << "it jumped to white";
  EXPECT_GT(counter.transform().localScale().x, 1.f);
  runToTheEnd(counter);
  EXPECT_EQ(counter.phase, 3);
  EXPECT_TRUE(Mathf::ColorEquals(text.color, kScoreColor));
  EXPECT_NEAR(counter.transform().localScale().x, 1.f, 0.01f);
  EXPECT_FLOAT_EQ(counter.transform().localScale().z, 1.f);
  EXPECT_TRUE(previousLine(counter).gameObject().activeSelf());
}

TEST_F(CountUpNFlashTest, ZeroPointsShowZeroAndFlashAtOnceLeavingTheHighscore) {
  run(150, 0, 1.f);
  CountUpNFlash& counter = tally();
  step(1);  // its start finds the count done; the same frame's update starts the flash
  EXPECT_EQ(counter.gameObject().getComponent<Text>()->text, "0");
  EXPECT_GE(counter.phase, 1);
  EXPECT_TRUE(counter.gameObject().getComponent<AudioSource>()->isPlaying());
  // A run of 0 points does not beat the stored 150.
  EXPECT_EQ(storedInt("highscore"), 150);
  EXPECT_LT(runToTheEnd(counter), 600);
}

// Skip shows the final score at once and the line the next frame; the count goes on.
TEST_F(CountUpNFlashTest, SkipShowsTheScoreAndTheLineWhileTheCountGoesOn) {
  // 500 points keep the count going long enough for it to be still in phase 0 after two frames and
  // still short of 500 after the skip.
  run(0, 500, 1.f);
  CountUpNFlash& counter = tally();
  Text& text = *counter.gameObject().getComponent<Text>();
  step(2);
  ASSERT_EQ(counter.phase, 0);
  counter.Skip();
  EXPECT_EQ(text.text, "500");
  step(1);
  EXPECT_EQ(counter.phase, 3);
  EXPECT_TRUE(previousLine(counter).gameObject().activeSelf());
  EXPECT_NE(text.text, "500") << "the count-up overwrites it with the rising number";
  // Returns at once, because the skip has already set phase 3. It is the 60 frames after it that
  // let the count reach 500 again.
  runToTheEnd(counter);
  step(60);
  EXPECT_EQ(text.text, "500");
  EXPECT_EQ(counter.phase, 3);
}

// Stored once, when the tally starts: no later frame, skip or re-show writes again.
TEST_F(CountUpNFlashTest, WritesThePreferencesOncePerRun) {
  ScoreKeeping& keeper = run(10, 40, 1.f);
  keeper.unlockedCars = 5;
  CountUpNFlash& counter = tally();
  step(1);
  runToTheEnd(counter);
  // A skip after the end and then hiding and showing the object are the two ways in which the
  // tally might store its result a second time.
  counter.Skip();
  counter.gameObject().setActive(false);
  step(1);
  counter.gameObject().setActive(true);
  step(30);
  const auto saves = traced("prefs");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["highscore"], 40);
  // The car count is stored multiplied by kCarsFactor, and the keeper divides by it when it loads.
  EXPECT_EQ(saves[0]["cars"], 5 * ScoreKeeping::kCarsFactor);
  EXPECT_EQ(storedInt("cars"), 5 * ScoreKeeping::kCarsFactor);
}

// The result was stored when the run ended; the panel, seconds later, presents
// the same values, stores nothing new and keeps the high score from before the
// run on its line.
TEST_F(CountUpNFlashTest, PresentsTheResultStoredWhenTheRunEnded) {
  struct Case {
    int stored, seconds;
    float multiplier;
    int kept;
  };
  // 178 replaces 150, 150 only ties with 150, and 10 stays below 200.
  const Case cases[] = {{150, 137, 1.3f, 178}, {150, 150, 1.f, 150}, {200, 10, 1.f, 200}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    ScoreKeeping& keeper = run(k.stored, k.seconds, k.multiplier);
    // Stands for the end of the run, and has to come before the tally exists. It makes the one
    // save that the trace may contain.
    keeper.StoreRunResult(*Find("GameController")->getComponent<GameController>());
    ASSERT_EQ(storedInt("highscore"), k.kept);
    step(200);
    CountUpNFlash& counter = tally();
    step(1);
    runToTheEnd(counter);
    // The run has seconds but no events, so its base points are the seconds alone. The cast
    // repeats the float product and the truncation: 137 x 1.3 gives 178.
    EXPECT_EQ(counter.gameObject().getComponent<Text>()->text,
              std::to_string(static_cast<int>(static_cast<float>(k.seconds) * k.multiplier)));
    EXPECT_EQ(previousLine(counter).text, "PREVIOUS HIGHSCORE: " + std::to_string(k.stored));
    EXPECT_EQ(traced("prefs").size(), 1u) << "the panel stores nothing new";
    EXPECT_EQ(keeper.hiScore, k.kept);
    SceneManager::shutdown();
    SceneManager::loadImmediately("FrameFixture");
    // The trace would otherwise keep this case's save and the next case would count two. The file
    // is closed before it is removed and then opened anew.
    Trace::close();
    std::filesystem::remove(traceFile);
    Trace::open(traceFile);
  }
}

// The tally cannot do without its child line: the loop stops with a message that names both the
// component and the object it sits on.
TEST_F(CountUpNFlashTest, WithoutThePreviousHighscoreLineTheSceneIsAtFault) {
  run(0, 10, 1.f);
  tally(/*withPreviousLine=*/false);
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("CountUpNFlash"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("ScoreCounter"), std::string::npos);
}

}  // namespace
