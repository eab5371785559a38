#include "game/flow/TextPopA.h"

#include "engine/core/Lookup.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/game/flow/HudFixture.h"

using namespace engine;
using namespace game;
using testing_support::addText;

namespace {

class TextPopATest : public testing_support::HudFixture {
 protected:
  // A controller that can pop big texts: the template, its anchor and the canvas.
  GameController& popper() {
    GameController& gc = makeController("gameover");
    gc.BigText = Template{"BigText", [](Scene& s) -> GameObject& {
                            GameObject& o = s.createObject("BigText(Clone)");
                            addText(o, "", Color(1.f, 0.2f, 0.2f, 1.f));
                            o.addComponent<TextPopA>();
                            return o;
                          }};
    GameObject& anchor = scene().createObject("BigText");
    anchor.transform().setPosition({3.f, 4.f, 0.f});
    gc.BigTextorig = &anchor;
    gc.Canvas = &scene().createObject("Canvas");
    return gc;
  }
};

TEST_F(TextPopATest, SwellsAndFadesOnTheCanvasAtTheAnchor) {
  GameController& gc = popper();
  gc.BigTextPop("CRASHED!");
  ASSERT_TRUE(gc.TextPopA);
  GameObject& pop = *gc.TextPopA;
  Text& text = *pop.getComponent<Text>();
  EXPECT_EQ(text.text, "CRASHED!");
  EXPECT_EQ(text.fontSize, 100);
  EXPECT_EQ(pop.transform().parent(), &gc.Canvas->transform());
  EXPECT_LT(glm::distance(pop.transform().position(), Vec3(3.f, 4.f, 0.f)), 1e-5f);
  EXPECT_FLOAT_EQ(pop.getComponent<TextPopA>()->textColor.a, 0.8f);

  step(1);  // drawn as it is made
  EXPECT_FLOAT_EQ(text.color.a, 0.8f);
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1.f);
  step(1);
  EXPECT_LT(text.color.a, 0.8f);
  EXPECT_GT(pop.transform().localScale().x, 1.f);
  step(59);  // one second
  EXPECT_NEAR(text.color.a, 0.f, 1e-3f);
  EXPECT_NEAR(pop.transform().localScale().x, 1.3f, 1e-3f);
  EXPECT_FLOAT_EQ(text.color.r, 1.f);  // only the alpha fades
}

// The end of a run slows time down; the frame the text is made in still ran at
// full speed. Half a real second on, the text is still well visible at a high
// and at a low frame rate alike.
TEST_F(TextPopATest, InSlowMotionItStaysVisibleAtAnyFrameRate) {
  for (int fps : {60, 20, 8}) {
    SCOPED_TRACE(fps);
    GameController& gc = popper();
    const double frame = 1.0 / fps;
    step(1, frame);  // the frame of the crash, at full speed
    gc.BigTextPop("CRASHED!");
    step(1, frame);
    Time::setTimeScale(0.1f);  // the slow motion from the next frame on
    Text& text = *gc.TextPopA->getComponent<Text>();
    step(static_cast<int>(std::lround(0.5 * fps)) - 1, frame);
    EXPECT_GT(text.color.a, 0.5f);
    Time::setTimeScale(1.f);
    Destroy(&gc.gameObject());
    Destroy(gc.BigTextorig.get());
    Destroy(gc.Canvas.get());
    Destroy(gc.TextPopA.get());
    step(1);
  }
}

// It lives two whole seconds of scaled time, however slow the game runs.
TEST_F(TextPopATest, LivesTwoWholeSecondsOfScaledTime) {
  for (float timeScale : {1.f, 0.25f}) {
    SCOPED_TRACE(timeScale);
    GameController& gc = popper();
    Time::setTimeScale(timeScale);
    gc.BigTextPop("OUT OF TIME!");
    Ref<GameObject> pop = gc.TextPopA;
    const int framesPerScaledSecond = static_cast<int>(std::lround(60.f / timeScale));
    step(framesPerScaledSecond * 19 / 10);
    EXPECT_TRUE(pop) << "gone before two seconds";
    step(framesPerScaledSecond * 2 / 10);
    EXPECT_FALSE(pop) << "still there after two seconds";
    Destroy(&gc.gameObject());
    Destroy(gc.BigTextorig.get());
    Destroy(gc.Canvas.get());
    step(1);
  }
}

}  // namespace
