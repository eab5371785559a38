/*
 * Checks the central pop-up that types its text, holds it, fades and removes itself. All tests but
 * the last go through GameController::CentralTextAPop on a controller prepared by popper, and find
 * the new object in gc.TextPopC. They keep a Ref to it, which turns false when the pop-up is
 * destroyed. Time moves in frames of a sixtieth of a second, so the fade at two seconds falls at
 * frame 120 and the removal at four seconds at frame 240.
 */
#include "game/flow/TextTypeWriterQuick.h"

#include "engine/core/Lookup.h"
#include "engine/core/Template.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

// The builder captures the name by value because the template is stored in the controller and used
// after this call has returned.
Template central(const std::string& name) {
  return Template{name, [name](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject(name + "(Clone)");
                    addText(o, "");
                    o.addComponent<TextTypeWriterQuick>();
                    return o;
                  }};
}

class TextTypeWriterQuickTest : public testing_support::HudFixture {
 protected:
  GameController& popper(const std::string& state) {
    GameController& gc = makeController(state);
    gc.CentralTextA = central("CentralTextA");
    gc.CentralTextB = central("CentralTextB");
    gc.CentralTextC = central("CentralTextC");
    GameObject& anchor = scene().createObject("CentralTextAorig");
    // An unusual scale, so that a pop-up showing 0.7 must have taken it from this anchor.
    anchor.transform().setLocalScale(Vec3(0.7f));
    gc.CentralTextAorig = &anchor;
    gc.Canvas = &scene().createObject("Canvas");
    return gc;
  }
  // Needs a pop-up that is still alive and has a Text, since both are dereferenced unchecked.
  static Text& textOf(const Ref<GameObject>& pop) { return *pop->getComponent<Text>(); }
};

// 20 characters at 60 frames per second: about one a frame, done in a third of a second.
TEST_F(TextTypeWriterQuickTest, TwentyCharactersTypeInAboutAThirdOfASecond) {
  GameController& gc = popper("playing");
  gc.CentralTextAPop("ROAD BLOCK DODGED!!!", 0);
  Ref<GameObject> pop = gc.TextPopC;
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->name(), "CentralTextA(Clone)");
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 0.7f);
  auto& writer = *pop->getComponent<TextTypeWriterQuick>();
  step(1);  // its start takes the text and begins typing
  EXPECT_EQ(writer.story, "ROAD BLOCK DODGED!!!");
  EXPECT_TRUE(writer.readyToStart);
  EXPECT_FLOAT_EQ(writer.secondsToRead, 2.f);
  EXPECT_TRUE(textOf(pop).enabled());
  EXPECT_EQ(textOf(pop).text, "R");
  // 16 frames in all, about 0.27 s: too early for 20 characters at about one a frame.
  step(15);
  EXPECT_FALSE(writer.completed);
  step(6);  // 22 frames, 0.37 s
  EXPECT_TRUE(writer.completed);
  EXPECT_EQ(textOf(pop).text, "ROAD BLOCK DODGED!!!");
}

// Two whole seconds on screen, a fade from the second to the fourth, gone at the fourth.
TEST_F(TextTypeWriterQuickTest, HoldsTwoSecondsFadesAndRemovesItselfAtTheFourth) {
  GameController& gc = popper("inmenu");
  gc.CentralTextAPop("HISCORE: 150", 0);
  Ref<GameObject> pop = gc.TextPopC;
  step(114);  // 1.9 s
  EXPECT_FALSE(pop->getComponent<TextTypeWriterQuick>()->fadeOut);
  EXPECT_FLOAT_EQ(textOf(pop).color.a, 1.f);
  step(12);  // 2.1 s
  EXPECT_TRUE(pop->getComponent<TextTypeWriterQuick>()->fadeOut);
  EXPECT_LT(textOf(pop).color.a, 1.f);
  step(108);  // 3.9 s
  ASSERT_TRUE(pop);
  EXPECT_LT(textOf(pop).color.a, 0.1f);
  step(12);  // 4.1 s
  EXPECT_FALSE(pop);
}

// Central pop-ups vanish when the run is over; in the menu and the run they live.
TEST_F(TextTypeWriterQuickTest, OnlyTheMenuAndTheRunKeepIt) {
  const std::pair<const char*, bool> cases[] = {
      {"inmenu", true}, {"introanim", true}, {"playing", true}, {"gameover", false}};
  for (auto [state, lives] : cases) {
    SCOPED_TRACE(state);
    GameController& gc = popper(state);
    // The second argument picks the template: 0 gave CentralTextA in the tests above, 2 gives
    // CentralTextC.
    gc.CentralTextAPop("NEAR MISS!", 2);
    Ref<GameObject> pop = gc.TextPopC;
    EXPECT_EQ(pop->name(), "CentralTextC(Clone)");
    step(1);
    EXPECT_EQ(static_cast<bool>(pop), lives);
    // After "gameover" the pop-up is already gone and pop.get() is null, so the list is checked
    // before destroying.
    for (GameObject* o : {&gc.gameObject(), gc.CentralTextAorig.get(), gc.Canvas.get(), pop.get()})
      if (o) Destroy(o);
    step(1);
  }
}

TEST_F(TextTypeWriterQuickTest, ARunEndingMidwayTakesItAway) {
  GameController& gc = popper("playing");
  gc.CentralTextAPop("TURBO READY!", 0);
  Ref<GameObject> pop = gc.TextPopC;
  step(30);
  ASSERT_TRUE(pop);
  gc.MainGameState = "gameover";
  step(1);
  EXPECT_FALSE(pop);
}

// The writer looks for its controller on the first frame, and the loop records the fault instead
// of letting it escape from step. The message must name both the missing object and the component
// that wanted it.
TEST_F(TextTypeWriterQuickTest, WithoutAGameControllerTheSceneIsAtFault) {
  GameObject& o = scene().createObject("CentralTextA(Clone)");
  addText(o, "NEAR MISS!");
  o.addComponent<TextTypeWriterQuick>();
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("GameController"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("TextTypeWriterQuick"), std::string::npos);
}

}  // namespace
