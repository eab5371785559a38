/*
 * Checks the list of recent runs, which is kept in the preferences as numbered slots with one key
 * per field, the newest run in slot 0. Tests add runs, damage single keys or the file itself, and
 * load the list again to see which runs are left. Loading judges each entry by itself, so a bad
 * one drops out without its neighbours, and the next Add writes the readable runs back without
 * gaps. The conversions of endings and dates to text are checked at the end.
 */
#include "game/score/RunHistory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Preferences.h"
#include "support/ScratchDirTest.h"

namespace {

using engine::Preferences;
using game::RunEnd;
using game::RunHistory;
using game::RunRecord;

class RunHistoryTest : public testing_support::ScratchDirTest {
 protected:
  RunHistoryTest() : ScratchDirTest("ch-history-") {}
  void SetUp() override {
    ScratchDirTest::SetUp();
    // The preferences live in the test's own scratch directory, so runs from another test do not
    // appear in the list.
    Preferences::open(file("prefs.json"));
  }
  // The fields are derived from the score, so a value that lands in the wrong slot or field is
  // noticed. run(12) has distance 1200, top speed 212, 5 cassettes, 2 near misses, the end Busted
  // and the date 20261213. The date stays valid up to a score of 30.
  static RunRecord run(int score) {
    RunRecord r;
    r.score = score;
    r.distance = 100 * score;
    r.topSpeed = 200 + score;
    r.cassettes = score % 7;
    r.nearMisses = score % 5;
    r.end = score % 2 ? RunEnd::Crashed : RunEnd::Busted;
    r.date = 20261201 + score;
    return r;
  }
};

TEST_F(RunHistoryTest, KeepsTheNewestTenFirstAndSurvivesTheFile) {
  // Of the twelve runs, scores 1 and 2 fall off the end: index 0 holds 12 and index 9 holds 3.
  for (int score = 1; score <= 12; ++score) RunHistory::Add(run(score));
  ASSERT_TRUE(Preferences::save());
  // Opened again so that the runs come from the saved file and not from memory.
  Preferences::open(file("prefs.json"));
  const std::vector<RunRecord> runs = RunHistory::Load();
  ASSERT_EQ(runs.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const RunRecord expected = run(12 - i);
    EXPECT_EQ(runs[i].score, expected.score) << i;
    EXPECT_EQ(runs[i].distance, expected.distance) << i;
    EXPECT_EQ(runs[i].topSpeed, expected.topSpeed) << i;
    EXPECT_EQ(runs[i].cassettes, expected.cassettes) << i;
    EXPECT_EQ(runs[i].nearMisses, expected.nearMisses) << i;
    EXPECT_EQ(runs[i].end, expected.end) << i;
    EXPECT_EQ(runs[i].date, expected.date) << i;
  }
  EXPECT_FALSE(Preferences::hasKey("run10.score")) << "only ten are kept";
}

TEST_F(RunHistoryTest, ADamagedEntryIsLeftOutAndTheOthersStay) {
  for (int score = 1; score <= 6; ++score) RunHistory::Add(run(score));
  // Newest first: slot 0 holds score 6, slot 5 score 1.
  Preferences::setInt("run1.end", 99);         // an end that does not exist
  Preferences::deleteKey("run2.date");         // half an entry
  Preferences::setInt("run3.score", -40);      // edited out of range
  Preferences::setInt("run4.date", 20261399);  // no such month
  std::vector<int> scores;
  for (const RunRecord& r : RunHistory::Load()) scores.push_back(r.score);
  // Slots 1 to 4 held the scores 5, 4, 3 and 2, and each is damaged in a different way. Only slots
  // 0 and 5 are left.
  EXPECT_EQ(scores, (std::vector<int>{6, 1}));

  // The next run closes the gaps and keeps what was readable.
  RunHistory::Add(run(7));
  scores.clear();
  for (const RunRecord& r : RunHistory::Load()) scores.push_back(r.score);
  EXPECT_EQ(scores, (std::vector<int>{7, 6, 1}));
  // Three runs now fill slots 0 to 2. Keys left behind in slot 3 could come back as an old run.
  EXPECT_FALSE(Preferences::hasKey("run3.end"));
}

TEST_F(RunHistoryTest, AValueThatIsNoNumberInTheFileLosesOnlyItsEntry) {
  RunHistory::Add(run(1));
  RunHistory::Add(run(2));
  ASSERT_TRUE(Preferences::save());
  // By hand: the newer entry's speed becomes text.
  std::ifstream in(file("prefs.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // run(2) is the newer entry, so it sits in slot 0 with a top speed of 200 + 2. The search needs
  // the exact spelling and spacing of the saved file, and the assertion prints the file if they
  // differ.
  const std::string speed = "\"run0.topspeed\": 202";
  const size_t at = text.find(speed);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, speed.size(), "\"run0.topspeed\": \"fast\"");
  writeFile("prefs.json", text);
  // The change was made behind the back of the loaded preferences, so they have to be read again.
  Preferences::open(file("prefs.json"));
  const std::vector<RunRecord> runs = RunHistory::Load();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].score, 1);
}

TEST_F(RunHistoryTest, EndsAndDatesReadAsThePlayerSeesThem) {
  const struct {
    const char* bigText;
    RunEnd end;
    const char* shown;
  } cases[] = {{"CRASHED!", RunEnd::Crashed, "CRASHED"},
               {"BUSTED!", RunEnd::Busted, "BUSTED"},
               {"", RunEnd::OutOfTime, "OUT OF TIME"}};
  for (const auto& c : cases) {
    EXPECT_EQ(RunHistory::EndFromText(c.bigText), c.end) << c.bigText;
    EXPECT_STREQ(RunHistory::EndText(c.end), c.shown);
  }
  // A date is one number made of year, month and day: 20261224 / 10000 is 2026, and 20261224 % 100
  // is day 24.
  EXPECT_EQ(RunHistory::DateText(20261224), "24.12.2026");
  const int today = RunHistory::Today();
  EXPECT_GE(today / 10000, 2026);
  EXPECT_LE(today % 100, 31);
}

}  // namespace
