#include "game/flow/TextTypeWriter.h"

#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

// Frames of 0.05 s: one character of the song title per frame.
constexpr double kDt = 0.05;

class TextTypeWriterTest : public testing_support::HudFixture {
 protected:
  // The scene's text carries a placeholder: an empty one would count as a complete
  // (empty) story, and the first title's seconds would run from its start.
  TextTypeWriter& titleWriter(const std::string& initial = "MUSIC") {
    GameObject& o = scene().createObject("MusicText");
    label = &addText(o, initial);
    TextTypeWriter* writer = o.addComponent<TextTypeWriter>();
    step(1, kDt);  // its start
    return *writer;
  }
  void seconds(double s) { step(static_cast<int>(std::lround(s / kDt)), kDt); }

  Text* label = nullptr;
};

TEST_F(TextTypeWriterTest, WaitsHiddenUntilReadyToStart) {
  TextTypeWriter& writer = titleWriter("placeholder");
  EXPECT_EQ(writer.story, "placeholder");
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(label->enabled());
  EXPECT_FLOAT_EQ(writer.secondsToRead, 5.f);
  seconds(3);
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(writer.completed);
}

// 40 characters type in 2 s, stay 5 whole seconds, fade, and are cleared at the
// ninth second; the writer is then ready for the next title.
TEST_F(TextTypeWriterTest, FortyCharactersTypeInTwoSecondsAndStayFiveBeforeTheFade) {
  TextTypeWriter& writer = titleWriter();
  const std::string title = "0123456789ABCDEFGHIJ0123456789abcdefghij";
  ASSERT_EQ(title.size(), 40u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    writer.story = title;
    writer.ReadyToStart();
    EXPECT_TRUE(label->enabled());
    seconds(1.9);
    EXPECT_FALSE(writer.completed);
    EXPECT_LT(label->text.size(), 40u);
    seconds(0.15);
    EXPECT_TRUE(writer.completed);
    EXPECT_EQ(label->text, title);

    seconds(4.8);  // 6.85 s since the start: five whole seconds after completion
    EXPECT_FALSE(writer.fadeOut);
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    seconds(0.3);
    EXPECT_TRUE(writer.fadeOut);
    EXPECT_LT(label->color.a, 1.f);
    seconds(3.7);  // 10.85 s: faded, not yet cleared
    EXPECT_TRUE(label->enabled());
    EXPECT_LT(label->color.a, 0.05f);
    seconds(0.3);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(writer.completed);
    EXPECT_FLOAT_EQ(label->color.a, 1.f) << "the colour is restored for the next title";
    seconds(1);
  }
}

// A character is a whole UTF-8 sequence: the title never shows half of a "♪".
TEST_F(TextTypeWriterTest, TypesWholeCharactersOfTheSongTitle) {
  TextTypeWriter& writer = titleWriter();
  writer.story = "♪♫  Neon\n         Drive";
  writer.ReadyToStart();
  const std::vector<std::string> expected = {"♪", "♪♫", "♪♫ ", "♪♫  ", "♪♫  N"};
  for (const std::string& shown : expected) {
    EXPECT_EQ(label->text, shown);
    step(1, kDt);
  }
  seconds(1.5);
  EXPECT_EQ(label->text, writer.story);
  EXPECT_TRUE(writer.completed);
}

// Someone else writing into the text keeps it from ever completing: no fade, no reset.
TEST_F(TextTypeWriterTest, ATextChangedByOthersNeverCompletes) {
  TextTypeWriter& writer = titleWriter();
  writer.story = "SONG";
  writer.ReadyToStart();
  step(1, kDt);
  label->text = "X";
  seconds(12);
  EXPECT_FALSE(writer.completed);
  EXPECT_FALSE(writer.fadeOut);
  EXPECT_EQ(writer.secelapsed, 0);
  EXPECT_TRUE(label->enabled());
}

}  // namespace
