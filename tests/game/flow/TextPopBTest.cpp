/*
 * Puts the small pop-up text on screen through a GameController and follows its scale, alpha and
 * lifetime frame by frame. A test asks popper for a controller in a chosen state, calls
 * SmallTextAPop and then moves time on with step, whose default frame is a sixtieth of a second.
 * The pop-up is watched through the controller's TextPopB reference, which reads as false once the
 * object is gone.
 */
#include "game/flow/TextPopB.h"

#include "engine/core/Lookup.h"
#include "engine/core/Template.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

class TextPopBTest : public testing_support::HudFixture {
 protected:
  GameController& popper(const std::string& state) {
    GameController& gc = makeController(state);
    gc.SmallTextA = Template{"SmallTextA", [](Scene& s) -> GameObject& {
                               GameObject& o = s.createObject("SmallTextA(Clone)");
                               addText(o, "");
                               o.addComponent<TextPopB>();
                               return o;
                             }};
    gc.SmallTextAorig = &scene().createObject("SmallTextA");
    gc.Canvas = &scene().createObject("Canvas");
    return gc;
  }
};

TEST_F(TextPopBTest, GrowsFromEightTenthsAndFadesOverAboutTwoSeconds) {
  GameController& gc = popper("playing");
  gc.SmallTextAPop("+2");
  ASSERT_TRUE(gc.TextPopB);
  GameObject& pop = *gc.TextPopB;
  const Text& text = *pop.getComponent<Text>();
  EXPECT_EQ(text.text, "+2");
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, 0.8f);
  EXPECT_EQ(pop.getComponent<TextPopB>()->GameControllerScript.get(), &gc);

  step(30);  // half a second: well on its way, not yet done
  EXPECT_GT(text.color.a, 0.05f);
  EXPECT_LT(text.color.a, 0.6f);
  EXPECT_GT(pop.transform().localScale().x, 0.9f);
  EXPECT_LT(pop.transform().localScale().x, 1.25f);
  step(84);  // 1.9 s in all
  EXPECT_TRUE(gc.TextPopB);
  EXPECT_NEAR(text.color.a, 0.f, 0.02f);
  EXPECT_NEAR(pop.transform().localScale().x, 1.3f, 0.02f);
  // 114 frames have run by now; 12 more make 126, or 2.1 s, just past the end of the pop-up's
  // life.
  step(12);
  EXPECT_FALSE(gc.TextPopB) << "lives two whole seconds";
}

// Small pop-ups belong to the run: outside "playing" they go in their first frame.
TEST_F(TextPopBTest, OutsidePlayRemovesItselfInItsFirstFrame) {
  for (const char* state : {"inmenu", "introanim", "gameover"}) {
    SCOPED_TRACE(state);
    GameController& gc = popper(state);
    gc.SmallTextAPop("+5");
    // A Ref, not a plain pointer: it can still be asked after the object has been destroyed.
    Ref<GameObject> pop = gc.TextPopB;
    ASSERT_TRUE(pop);
    step(1);
    EXPECT_FALSE(pop);
    // The loop shares one scene, so this pass's controller, anchor and canvas must go before
    // popper makes new ones under the same names.
    Destroy(&gc.gameObject());
    Destroy(gc.SmallTextAorig.get());
    Destroy(gc.Canvas.get());
    step(1);
  }
}

TEST_F(TextPopBTest, TheEndOfTheRunTakesItAway) {
  GameController& gc = popper("playing");
  gc.SmallTextAPop("+1");
  step(20);
  ASSERT_TRUE(gc.TextPopB);
  gc.MainGameState = "gameover";
  step(1);
  EXPECT_FALSE(gc.TextPopB);
}

}  // namespace
