#include "game/score/TypewriterEnd.h"

#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

class TypewriterEndTest : public testing_support::HudFixture {
 protected:
  // A typed text of the results panel with its next element as first child.
  TypewriterEnd& typed(const std::string& text, float before, float perCharacter,
                       Transform* parent = nullptr) {
    GameObject& o = scene().createObject("Typed", parent);
    addText(o, text);
    auto* writer = o.addComponent<TypewriterEnd>();
    writer->howLonginit = before;
    writer->howLong = perCharacter;
    GameObject& next = scene().createObject("Next", &o.transform());
    next.setActive(false);
    return *writer;
  }
  static GameObject& next(TypewriterEnd& w) { return w.transform().child(0)->gameObject(); }
  static const std::string& shown(TypewriterEnd& w) { return w.txt->text; }
};

// Real-time pauses: the end-of-run slow motion does not stretch the typing.
TEST_F(TypewriterEndTest, TypesInRealTimeThenRevealsItsFirstChild) {
  for (float timeScale : {1.f, 0.1f}) {
    SCOPED_TRACE(timeScale);
    Time::setTimeScale(timeScale);
    TypewriterEnd& w = typed("TIME", 0.42f, 0.13f);
    step(1, 0.05);  // start, 0.05 s: the text is taken and the first pause begins
    EXPECT_EQ(w.story, "TIME");
    EXPECT_EQ(shown(w), "");
    step(8, 0.05);  // 0.45 s
    EXPECT_EQ(shown(w), "");
    step(1, 0.05);  // 0.50 s
    EXPECT_EQ(shown(w), "T");
    step(2, 0.05);  // 0.60 s
    EXPECT_EQ(shown(w), "T");
    step(1, 0.05);  // 0.65 s
    EXPECT_EQ(shown(w), "TI");
    step(6, 0.05);  // 0.95 s: all typed
    EXPECT_EQ(shown(w), "TIME");
    EXPECT_FALSE(next(w).activeSelf());
    step(1, 0.05);  // the next frame sees it complete and shows the next element
    EXPECT_TRUE(w.completed);
    EXPECT_TRUE(next(w).activeSelf());
    Destroy(&w.gameObject());
    step(1);
  }
}

TEST_F(TypewriterEndTest, AnEmptyTextCompletesInItsFirstFrame) {
  TypewriterEnd& w = typed("", 2.f, 0.1f);
  step(1);
  EXPECT_TRUE(w.completed);
  EXPECT_TRUE(next(w).activeSelf());
}

// Each typed text reveals the next, which types in its turn.
TEST_F(TypewriterEndTest, ChainsThePanelsElements) {
  TypewriterEnd& first = typed("AB", 0.f, 0.1f);
  Transform& slot = first.transform().child(0)->gameObject().transform();
  TypewriterEnd& second = typed("CD", 0.f, 0.1f, &slot);
  step(1);
  EXPECT_EQ(shown(first), "A");
  EXPECT_FALSE(slot.gameObject().activeSelf());
  step(12);  // 0.2 s
  EXPECT_TRUE(first.completed);
  EXPECT_TRUE(slot.gameObject().activeSelf());
  step(1);
  EXPECT_EQ(second.story, "CD");
  EXPECT_EQ(shown(second), "C");
  step(12);
  EXPECT_TRUE(second.completed);
  EXPECT_TRUE(next(second).activeSelf());
}

}  // namespace
