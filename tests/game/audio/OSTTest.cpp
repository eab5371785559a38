#include "game/audio/OST.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "tests/engine/ui/FrameFixture.h"

#if __has_include("game/flow/TextTypeWriter.h")
#include "engine/ui/Text.h"
#include "game/flow/TextTypeWriter.h"
#define CH_HAS_TEXT_TYPEWRITER 1
#endif

namespace {

using game::OST;

// A quiet mono clip; the silent backend only needs its length.
engine::AudioClipPtr song(float seconds) {
  const int rate = 100;
  return std::make_shared<engine::AudioClip>(
      "song", 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.f));
}

TEST(OSTSongRoll, RollPicksTheSongWhoseShareHoldsIt) {
  struct Case {
    int songs;
    float roll;  // the raw float draw, before rounding
    int whichBefore, prevBefore;
    int expectedWhich, expectedPrev, expectedRangePart;
  };
  const Case cases[] = {
      {7, 142.f, 0, 0, 1, 0, 142},  // border of songs 0 and 1: the later wins
      {7, 141.f, 3, 2, 0, 3, 142},  // inside song 0's share
      {7, 995.f, 4, 2, 4, 2, 142},  // above the last share: nothing changes
      {7, 1000.f, 4, 2, 4, 2, 142}, {7, 994.f, 4, 2, 6, 4, 142},  // top of the last share
      {7, 142.5f, 5, 5, 1, 0, 142},  // rounds half to even: 142, the border again
      {7, 143.5f, 5, 5, 1, 5, 142},  // rounds to 144: song 1 only
      {7, 0.6f, 2, 1, 0, 2, 142},    // the lowest draw rolls 1
      {8, 1000.f, 0, 0, 7, 0, 125},  // 8 songs reach the top of the range
  };
  for (const Case& c : cases) {
    engine::Random::clearQueue();
    engine::Random::queueMusic({c.roll});
    OST ost;
    ost.howMany = c.songs;
    ost.whichSong = c.whichBefore;
    ost.prevSong = c.prevBefore;
    ost.DecideSong();
    SCOPED_TRACE(testing::Message() << c.songs << " songs, roll " << c.roll);
    EXPECT_EQ(ost.RangePart, c.expectedRangePart);
    EXPECT_EQ(ost.whichSong, c.expectedWhich);
    EXPECT_EQ(ost.prevSong, c.expectedPrev);
  }
  engine::Random::clearQueue();
}

TEST(OSTSongRoll, EightSongsCoverEveryRollAndSevenLeaveTheTopUncovered) {
  for (int songs : {7, 8}) {
    int unmatched = 0;
    for (int roll = 1; roll <= 1000; ++roll) {
      engine::Random::queueMusic({static_cast<double>(roll)});
      OST ost;
      ost.howMany = songs;
      ost.whichSong = -1;  // untouched unless some share matches
      ost.DecideSong();
      EXPECT_EQ(ost.RandomRoll, roll);
      if (ost.whichSong == -1) ++unmatched;
    }
    EXPECT_EQ(unmatched, songs == 8 ? 0 : 6) << songs << " songs";  // 995..1000
  }
  engine::Random::clearQueue();
}

TEST(OSTIsBetween, IncludesBothEndsInEitherOrder) {
  EXPECT_TRUE(OST::IsBetween(142, 0, 142));
  EXPECT_TRUE(OST::IsBetween(142, 284, 142));
  EXPECT_TRUE(OST::IsBetween(0, 0, 142));
  EXPECT_FALSE(OST::IsBetween(142.5, 0, 142));
  EXPECT_FALSE(OST::IsBetween(-1, 142, 0));
}

TEST(OSTTitle, NoteSignThenTheTwoLinesIndented) {
  OST ost;
  ost.songs.resize(2);
  ost.songs[1].FirstTitle = "A";
  ost.songs[1].SecondTitle = "B";
  EXPECT_EQ(ost.TitleOf(1), "\u266A\u266B  A\n         B");
}

// A scene with a soundtrack player on "Music" and the HUD's "MusicText".
class OSTTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    engine::Preferences::deleteAll();
    engine::SceneManager::registerScene("OstScene", [this](engine::Scene& s) {
      auto& music = s.createObject("Music");
      auto* ost = music.addComponent<OST>();
      for (size_t i = 0; i < lengths.size(); ++i) {
        game::Sound record;
        record.clip = song(lengths[i]);
        record.FirstTitle = "First " + std::to_string(i);
        record.SecondTitle = "Second " + std::to_string(i);
        ost->songs.push_back(record);
      }
      auto& text = s.createObject("MusicText");
#ifdef CH_HAS_TEXT_TYPEWRITER
      text.addComponent<engine::Text>();
      text.addComponent<game::TextTypeWriter>();
#else
      (void)text;
#endif
    });
  }
  void TearDown() override {
    engine::Preferences::deleteAll();
    FrameFixture::TearDown();
  }
  OST& load() {
    engine::SceneManager::loadImmediately("OstScene");
    OST* ost = engine::FindObjectOfType<OST>();
    EXPECT_NE(ost, nullptr);
    return *ost;
  }
  // Steps 0.1 s frames until `done` holds or `seconds` have gone; returns the time.
  template <class Fn>
  float stepUntil(Fn done, float seconds) {
    for (float t = 0.f; t < seconds; t += 0.1f) {
      if (done()) return engine::Time::unscaledTime();
      step(1, 0.1);
    }
    ADD_FAILURE() << "condition not reached within " << seconds << " s";
    return -1.f;
  }

  std::vector<float> lengths{20.f, 20.f, 20.f, 20.f};  // seconds per song
};

TEST_F(OSTTest, StoredMusicLevelScalesTheSongsUnderTheCap) {
  struct Case {
    float mv;
    float expectedMusicVolume, expectedSourceVolume;
  };
  for (const Case& c :
       {Case{0.25f, 0.75f, 0.1125f}, Case{0.9f, 0.1f, 0.015f}, Case{0.f, 1.f, 0.15f},
        // Out of range by hand: never louder than full, never below silence.
        Case{-1000.f, 1.f, 0.15f}, Case{7.f, 0.f, 0.f}}) {
    SCOPED_TRACE(c.mv);
    engine::Preferences::setFloat("mv", c.mv);
    OST::instance.reset();
    engine::SceneManager::shutdown();
    OST& ost = load();
    EXPECT_FLOAT_EQ(ost.MusicVolume, c.expectedMusicVolume);
    engine::Random::queueMusic({600.f});  // song 2
    step(1);
    EXPECT_NEAR(ost.songs[ost.whichSong].source->volume, c.expectedSourceVolume, 1e-6f);
    EXPECT_NEAR(ost.songs[ost.prevSong].source->volume, c.expectedSourceVolume, 1e-6f);
    EXPECT_FLOAT_EQ(ost.songs[3].source->volume, 0.f);
  }
}

TEST_F(OSTTest, NextSongIsChosenTenSecondsBeforeTheEndAndStartsThreeLater) {
  OST& ost = load();
  engine::Random::queueMusic({300.f});  // song 1
  auto& first = *ost.songs[1].source;
  const float firstStart = stepUntil([&] { return first.isPlaying(); }, 10.f);
  EXPECT_NEAR(firstStart, 3.f, 0.25f);
  EXPECT_EQ(ost.whichSong, 1);

  // The next roll repeats song 1, so it is rolled again: song 2.
  engine::Random::queueMusic({400.f, 600.f});
  const float chosen = stepUntil([&] { return ost.whichSong != 1; }, 15.f);
  EXPECT_NEAR(chosen - firstStart, 10.f, 0.35f);
  EXPECT_EQ(ost.whichSong, 2);
  EXPECT_EQ(ost.prevSong, 1);
  EXPECT_EQ(ost.RandomRoll, 600);
  EXPECT_EQ(engine::Random::musicQueued(), 0u);

  auto& second = *ost.songs[2].source;
  const float secondStart = stepUntil([&] { return second.isPlaying(); }, 5.f);
  EXPECT_NEAR(secondStart - chosen, 3.f, 0.25f);
  // The two overlap at the same level until the first plays out.
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FLOAT_EQ(first.volume, second.volume);
  stepUntil([&] { return !first.isPlaying(); }, 8.f);
  EXPECT_TRUE(second.isPlaying());
}

TEST_F(OSTTest, MusicPlaysOnAcrossASceneReload) {
  OST& ost = load();
  engine::Random::queueMusic({300.f});
  step(50, 0.1);  // 5 s: song 1 has played for about 2 s
  engine::AudioSource* playing = ost.songs[1].source.get();
  ASSERT_TRUE(playing->isPlaying());
  const float before = playing->time();

  engine::SceneManager::reloadCurrent();
  step(3, 0.1);
  auto players = engine::FindObjectsOfType<OST>();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0], &ost);
  EXPECT_EQ(OST::instance.get(), &ost);
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_GT(playing->time(), before);  // not restarted
  EXPECT_EQ(ost.whichSong, 1);
}

TEST_F(OSTTest, TooFewSongsStopTheGameNamingThePlayer) {
  lengths = {20.f};
  load();
  step(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("OST"), std::string::npos) << loop.faultMessage();
}

#ifdef CH_HAS_TEXT_TYPEWRITER
TEST_F(OSTTest, TitleIsTypedThreeSecondsAfterTheSongStartsUnlessTheMusicIsLow) {
  for (float level : {1.f, 0.1f}) {
    SCOPED_TRACE(level);
    OST::instance.reset();
    engine::SceneManager::shutdown();
    OST& ost = load();
    ost.MusicVolume = level;
    engine::Random::queueMusic({300.f});
    step(59, 0.1);  // just before 6 s
    auto* writer = engine::Find("MusicText")->getComponent<game::TextTypeWriter>();
    EXPECT_NE(writer->story, ost.TitleOf(1));
    step(5, 0.1);  // the routine's waits resume on the frames after they are due
    if (level > 0.1f)
      EXPECT_EQ(writer->story, ost.TitleOf(1));
    else
      EXPECT_NE(writer->story, ost.TitleOf(1));  // volume 0.1: no title
  }
}
#endif

}  // namespace
