/*
 * Checks how an Animator turns clips into field values, frame by frame. Each test builds clips
 * whose curves name a component and a field, adds them as states, calls Play and steps the frame
 * loop, then reads the result back from a probe component on the same object or on a child. The
 * first frame after a Play from a given time shows exactly that time, and the clock moves on from
 * the next frame. Hence step(31) at 60 frames a second lands on 0.5 s, a count that many
 * expectations here rest on.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;

// What a fade or flash component looks like to its clips.
class FadeProbe : public engine::Component {
  ENGINE_COMPONENT(FadeProbe)
 public:
  // The start value of -1 lies outside the fade ramps, so a field that no clip has written can be
  // told from one written with 0.
  float alpha = -1.f;
  float other = -1.f;
  bool flashing = false;
  int steps = 0;
  engine::Color tint{1.f};
  // Curves find their targets by these strings, so a renamed field has to be renamed in the tests'
  // clips too.
  void fields(engine::FieldVisitor& v) override {
    v.field("alpha", alpha);
    v.field("other", other);
    v.field("flashing", flashing);
    v.field("steps", steps);
    v.field("tint", tint);
  }
};
ENGINE_REGISTER_COMPONENT(FadeProbe);

// Builds a clip with a single curve on a FadeProbe field. An empty path means the animator's own
// object. The clip's name is separate from the state name that Play looks up.
std::shared_ptr<AnimationClip> ramp(const std::string& field, AnimationCurve curve,
                                    bool loop = false, const std::string& path = "") {
  auto c = std::make_shared<AnimationClip>(field + "ramp", loop);
  c->addCurve(path, "FadeProbe", field, std::move(curve));
  return c;
}

class AnimatorTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    owner = &scene().createObject("BlackScreen");
    probe = owner->addComponent<FadeProbe>();
    animator = owner->addComponent<Animator>();
  }
  engine::GameObject* owner = nullptr;
  FadeProbe* probe = nullptr;
  Animator* animator = nullptr;
};

struct StartCase {
  const char* name;
  AnimationCurve curve;
  // A fraction of the clip's length, not seconds: 0.75 of a 2 s clip is 1.5 s.
  float normalizedTime;
  float expected;
};

// The smooth case follows 3t² - 2t³: at t = 0.25 that is 0.15625, times 10 gives 1.5625. With
// three keys, 1.5 s is halfway down from 4 to 0, hence 2. The constant key keeps its 3 until the
// next key at 2 s.
TEST_F(AnimatorTest, PlayFromNormalizedTimeShowsThatPointOfTheCurve) {
  const StartCase cases[] = {
      {"linear middle", AnimationCurve::linear(0.f, 0.f, 2.f, 10.f), 0.5f, 5.f},
      {"linear start", AnimationCurve::linear(0.f, 0.f, 2.f, 10.f), 0.f, 0.f},
      {"linear end", AnimationCurve::linear(0.f, 0.f, 2.f, 10.f), 1.f, 10.f},
      {"smooth quarter eases in", AnimationCurve::smooth(0.f, 0.f, 2.f, 10.f), 0.25f, 1.5625f},
      {"three keys", AnimationCurve({{0.f, 0.f}, {1.f, 4.f}, {2.f, 0.f}}), 0.75f, 2.f},
      {"constant key holds",
       AnimationCurve({{0.f, 3.f, engine::KeyInterpolation::Constant}, {2.f, 9.f}}), 0.9f, 3.f},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    animator->addState(c.name, ramp("alpha", c.curve));
    animator->Play(c.name, -1, c.normalizedTime);
    step();
    EXPECT_NEAR(probe->alpha, c.expected, 1e-4);
  }
}

TEST_F(AnimatorTest, OnceHoldsItsLastValueAndLoopsWrap) {
  animator->addState("fadein", ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f)));
  // The state sits on layer 1, so it runs beside the fade instead of replacing it. Play with layer
  // -1 still finds it there.
  animator->addState("spin", ramp("other", AnimationCurve::linear(0.f, 0.f, 2.f, 2.f), true), 1);
  animator->Play("fadein", -1, 0.f);
  animator->Play("spin", -1, 0.f);
  step(1 + 150);  // 2.5 s after the first frame
  EXPECT_EQ(probe->alpha, 1.f);
  // The loop is 2 s long, so 2.5 s wraps to 0.5.
  EXPECT_NEAR(probe->other, 0.5f, 1e-3);
  // The normalized time of a finished clip keeps counting beyond 1, although its value holds.
  EXPECT_NEAR(animator->normalizedTime(0), 2.5f, 1e-3);
  // The game writes both fields: the finished clip leaves its field alone, the
  // looping one goes on driving its own.
  probe->alpha = 0.25f;
  probe->other = -3.f;
  step(30);
  EXPECT_EQ(probe->alpha, 0.25f);
  EXPECT_NEAR(probe->other, 1.f, 1e-3);
  EXPECT_NEAR(animator->normalizedTime(0), 3.f, 1e-3);
}

TEST_F(AnimatorTest, FinishedClipWritesItsEndOnceThenLeavesTheField) {
  struct Case {
    const char* name;
    float startAt;    // normalized time of the Play
    // Includes the first frame, which adds no time. With 0.3 s frames from 0.2 the clip stands at
    // 0.2, 0.5, 0.8 and 1.1, so the fourth frame is the first past the end.
    int framesToEnd;  // frames until the clip is past its end
    double frame;     // seconds per frame
  };
  const Case cases[] = {
      {"played from the start", 0.f, 62, 1.0 / 60.0},
      {"played from its end", 1.f, 1, 1.0 / 60.0},
      {"long frames jump past the end", 0.2f, 4, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    animator->addState(c.name, ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 0.8f)));
    probe->alpha = -1.f;
    animator->Play(c.name, -1, c.startAt);
    step(c.framesToEnd, c.frame);
    EXPECT_EQ(probe->alpha, 0.8f) << "the end value is written once";
    // A value from outside has to survive the following frames; an animator that kept writing the
    // end value would put 0.8 back.
    probe->alpha = 0.1f;  // the SKIP text's own fade, a siren's volume hook
    step(5, c.frame);
    EXPECT_EQ(probe->alpha, 0.1f);
    animator->Play(c.name, -1, 0.5f);  // played again, it drives the field again
    step(1, c.frame);
    EXPECT_NEAR(probe->alpha, 0.4f, 1e-4);
  }
}

// The two clips drive different fields, so replacing shows in alpha standing still: it keeps its
// last value and does not fall back to the one before the clip.
TEST_F(AnimatorTest, LaterStateOnTheSameLayerReplacesTheEarlier) {
  animator->addState("flash", ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f)));
  auto both = std::make_shared<AnimationClip>("slowmo");
  both->addCurve("", "FadeProbe", "other", AnimationCurve::linear(0.f, 5.f, 1.f, 6.f));
  animator->addState("slowmo", both);
  animator->Play("flash", -1, 0.f);
  step(31);
  const float heldAlpha = probe->alpha;
  EXPECT_NEAR(heldAlpha, 0.5f, 1e-3);
  animator->Play("slowmo", -1, 0.f);
  step(31);
  EXPECT_EQ(animator->currentState(0), "slowmo");
  EXPECT_NEAR(probe->other, 5.5f, 1e-3);
  EXPECT_EQ(probe->alpha, heldAlpha);  // no longer driven
}

// The overlay is played first on purpose: the layer number decides, not the order of the Play
// calls.
TEST_F(AnimatorTest, HigherLayerWinsOnASharedField) {
  animator->addState("base", ramp("alpha", AnimationCurve::linear(0.f, 1.f, 1.f, 1.f)), 0);
  animator->addState("overlay", ramp("alpha", AnimationCurve::linear(0.f, 7.f, 1.f, 7.f)), 2);
  animator->Play("overlay", -1, 0.f);
  animator->Play("base", -1, 0.f);
  step();
  EXPECT_EQ(probe->alpha, 7.f);
  EXPECT_EQ(animator->currentState(0), "base");
  EXPECT_EQ(animator->currentState(2), "overlay");
}

// A repeated Play without a time does not restart the state: after 30/60 s the next frame shows
// 31/60. Only an explicit time of 0 sends it back to the start.
TEST_F(AnimatorTest, PlayWithoutTimeCarriesOnTheSameState) {
  animator->addState("fade", ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f)));
  animator->Play("fade");
  step(31);
  animator->Play("fade");
  step();
  EXPECT_NEAR(probe->alpha, 31.f / 60.f, 1e-3);
  animator->Play("fade", -1, 0.f);
  step();
  EXPECT_EQ(probe->alpha, 0.f);
}

// One clip reaches several objects and value types at once. A dotted name drives a single part, so
// tint.r and localScale.y must keep their 1. At 0.75 the scale curve from 1 to 3 gives 2.5.
TEST_F(AnimatorTest, DrivesChildrenPartsBooleansIntegersAndTransforms) {
  auto& child = scene().createObject("Panel", &owner->transform());
  auto* childProbe = child.addComponent<FadeProbe>();
  auto clip = std::make_shared<AnimationClip>("panelfade");
  clip->addCurve("Panel", "FadeProbe", "tint.a", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f));
  clip->addCurve("Panel", "FadeProbe", "flashing", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f));
  clip->addCurve("", "FadeProbe", "steps", AnimationCurve::linear(0.f, 0.f, 1.f, 10.f));
  clip->addCurve("Panel", "Transform", "localScale.x", AnimationCurve::linear(0.f, 1.f, 1.f, 3.f));
  animator->addState("open", clip);
  animator->Play("open", 0, 0.75f);
  step();
  EXPECT_NEAR(childProbe->tint.a, 0.75f, 1e-5);
  EXPECT_EQ(childProbe->tint.r, 1.f);
  EXPECT_TRUE(childProbe->flashing);
  EXPECT_EQ(probe->steps, 8);  // 7.5 rounds to even
  EXPECT_NEAR(child.transform().localScale().x, 2.5f, 1e-5);
  EXPECT_EQ(child.transform().localScale().y, 1.f);
}

TEST_F(AnimatorTest, ScaledAndUnscaledStates) {
  animator->addState("slow", ramp("alpha", AnimationCurve::linear(0.f, 0.f, 10.f, 10.f)));
  auto& real =
      animator->addState("real", ramp("other", AnimationCurve::linear(0.f, 0.f, 10.f, 10.f)), 1);
  // Set through the returned reference, the flag takes effect on the state already added.
  real.unscaledTime = true;
  animator->Play("slow", -1, 0.f);
  animator->Play("real", -1, 0.f);
  step();
  // Halved only after the first frame, so both clips start at 0. Sixty frames then bring the
  // scaled one to 0.5 s and the unscaled one to 1 s.
  engine::Time::setTimeScale(0.5f);
  step(60);
  EXPECT_NEAR(probe->alpha, 0.5f, 1e-3);
  EXPECT_NEAR(probe->other, 1.f, 1e-3);
}

TEST_F(AnimatorTest, BlendParameterMixesNeighbouringMotions) {
  animator->addBlendState(
      "steer", "Steer",
      {{1.f, ramp("alpha", AnimationCurve::linear(0.f, 30.f, 1.f, 30.f), true)},
       {-1.f, ramp("alpha", AnimationCurve::linear(0.f, -30.f, 1.f, -30.f), true)},
       {0.f, ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 0.f), true)}});
  animator->Play("steer", -1, 0.f);
  const float cases[][2] = {{0.f, 0.f}, {0.5f, 15.f}, {-0.25f, -7.5f}, {3.f, 30.f}, {-9.f, -30.f}};
  for (const auto& c : cases) {
    animator->SetFloat("Steer", c[0]);
    step();
    EXPECT_NEAR(probe->alpha, c[1], 1e-4) << "parameter " << c[0];
  }
  // Only the mixing is limited to the range; the parameter itself keeps the value it was given.
  EXPECT_EQ(animator->GetFloat("Steer"), -9.f);
}

TEST_F(AnimatorTest, ContentMistakesAreReportedNotFatal) {
  auto bad = std::make_shared<AnimationClip>("bad");
  bad->addCurve("", "NoSuchClass", "alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f));
  animator->addState("bad", bad);
  // An unknown component class counts as an error as soon as the state is added, before any Play.
  EXPECT_EQ(engine::Log::errorCount(), 1);

  auto partial = std::make_shared<AnimationClip>("partial");
  partial->addCurve("Missing/Child", "FadeProbe", "alpha", AnimationCurve::linear(0, 0, 1, 1));
  partial->addCurve("", "FadeProbe", "other", AnimationCurve::linear(0.f, 2.f, 1.f, 2.f));
  animator->addState("partial", partial);
  animator->Play("partial", -1, 0.f);
  // Playing an unknown state leaves the current one running.
  animator->Play("nosuchstate", -1, 0.f);
  step(5);
  EXPECT_EQ(probe->other, 2.f);  // the good curve still plays
  EXPECT_EQ(animator->currentState(0), "partial");
  // One warning is for the missing child, the other for the unknown state.
  EXPECT_EQ(engine::Log::warningCount(), 2);  // each problem once, not every frame
}

// Time spent inactive is not caught up: after 20 frames switched off, the next one adds a single
// 1/60, not 21/60.
TEST_F(AnimatorTest, InactiveAnimatorHoldsStill) {
  animator->addState("fade", ramp("alpha", AnimationCurve::linear(0.f, 0.f, 1.f, 1.f)));
  animator->Play("fade", -1, 0.f);
  step(10);
  const float before = probe->alpha;
  owner->setActive(false);
  step(20);
  owner->setActive(true);
  EXPECT_EQ(probe->alpha, before);
  step();
  EXPECT_NEAR(probe->alpha, before + 1.f / 60.f, 1e-4);
}

}  // namespace
