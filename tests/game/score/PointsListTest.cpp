/*
 * Checks the text of the results list against the counters in the score keeper. The fixture makes
 * a finished run, a test sets the keeper's counters, and shown then builds a new list object and
 * returns what it wrote on activation. The counters must be set before that call, because a list
 * writes its text once and does not follow later changes.
 */
#include "game/score/PointsList.h"

#include "engine/core/Lookup.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

class PointsListTest : public testing_support::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    controller = &makeController("gameover");
    keeper = &makeKeeper();
  }
  // The list as the panel shows it when it first becomes active.
  std::string shown() {
    // Each call makes another object, as an existing list would not be written again. No frame
    // runs between activation and the return, so the text has to be there as soon as the object
    // becomes active.
    GameObject& o = scene().createObject("PointsList");
    o.setActive(false);
    Text& text = addText(o, "");
    o.addComponent<PointsList>();
    o.setActive(true);
    return text.text;
  }
  // Lines count from 0, and the index must exist: a search that finds no newline gives npos, and
  // npos + 1 wraps to 0, the start of the list. On the last line the oversized length is cut off
  // by substr.
  static std::string line(const std::string& list, int index) {
    size_t begin = 0;
    for (int i = 0; i < index; ++i) begin = list.find('\n', begin) + 1;
    return list.substr(begin, list.find('\n', begin) - begin);
  }

  GameController* controller = nullptr;
  ScoreKeeping* keeper = nullptr;
};

TEST_F(PointsListTest, ListsTheRunOnTenLines) {
  keeper->elapsedSinceStart = 40;
  keeper->CassettesCollected = 6;
  keeper->CassettesGoldCollected = 2;
  keeper->CassettesElectroCollected = 1;
  keeper->CassettesNeonCollected = 1;
  keeper->NearMisses = 5;
  keeper->RoadBlockMisses = 2;
  keeper->CarsBlownUp = 3;
  keeper->ScoreMultiplier = 1.2f;
  // From the top: time, 6 + 2 + 1 + 1 = 10 cassettes, 5 near misses, 3 cars blown up, 2 roadblock
  // misses, 67 base points and the multiplier. The 67 is the sum before the multiplier is applied.
  EXPECT_EQ(shown(), "0m 40s\n\n10\n5\n3\n2\n\n67\n\n1.2x");
}

TEST_F(PointsListTest, TimePlayedInMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {
      {125, "2m 5s"}, {59, "0m 59s"}, {60, "1m 0s"}, {0, "0m 0s"}};
  for (auto [seconds, expected] : cases) {
    keeper->elapsedSinceStart = seconds;
    EXPECT_EQ(line(shown(), 0), expected) << seconds;
  }
}

// The multiplier as a number with no trailing zeros, also after the turbos' sums.
TEST_F(PointsListTest, MultiplierInItsShortestForm) {
  // Adding 0.1f three times lands one float step above 1.3f, at about 1.3000001, and must still
  // read 1.3x.
  const std::pair<float, const char*> cases[] = {{1.f, "1x"},
                                                 {1.3f, "1.3x"},
                                                 {1.f + 0.1f, "1.1x"},
                                                 {1.f + 0.1f + 0.1f + 0.1f, "1.3x"},
                                                 {2.5f, "2.5x"}};
  for (auto [multiplier, expected] : cases) {
    keeper->ScoreMultiplier = multiplier;
    EXPECT_EQ(line(shown(), 9), expected) << multiplier;
  }
}

TEST_F(PointsListTest, WrittenOnceWhenItFirstShows) {
  keeper->elapsedSinceStart = 30;
  const std::string before = shown();
  GameObject* list = scene().find("PointsList");
  ASSERT_NE(list, nullptr);
  // A list that followed the keeper would now say 1m 30s.
  keeper->elapsedSinceStart = 90;
  step(5);
  EXPECT_EQ(list->getComponent<Text>()->text, before);
}

}  // namespace
