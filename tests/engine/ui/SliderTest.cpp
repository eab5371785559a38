/*
 * Checks a slider's value rules on a bare object and its pointer handling inside a running UI. The
 * value tests build a Slider directly and need no scene. The drag tests place widgets on the
 * fixture's canvas, step one frame so that the rectangles are laid out, and only then send pointer
 * events in screen pixels.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Slider;

struct ClampCase {
  const char* name;
  float min, max;
  bool whole;
  float set, expected;
};

TEST(SliderValueTest, ValueStaysInItsRange) {
  const ClampCase cases[] = {
      {"inside", 0.f, 1.f, false, 0.4f, 0.4f},
      {"below", 0.f, 1.f, false, -1.f, 0.f},
      {"above", 0.f, 1.f, false, 2.f, 1.f},
      {"NaN goes to the minimum", 0.1f, 1.f, false, NAN, 0.1f},
      {"whole numbers round to even", 0.f, 10.f, true, 6.5f, 6.f},
      {"whole numbers clamp first", 0.f, 10.f, true, 12.7f, 10.f},
      {"a range set the other way round", 1.f, 0.f, false, 3.f, 1.f},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
  }
}

TEST(SliderValueTest, ShrinkingTheRangeClampsTheValue) {
  Slider s;
  // The default maximum is 1, as the listener test below shows, so the range has to grow before 8
  // fits.
  s.maxValue = 10.f;
  s.setValue(8.f);
  s.maxValue = 5.f;
  EXPECT_EQ(s.value(), 5.f);
}

TEST(SliderValueTest, ListenersHearRealChangesOnly) {
  Slider s;
  std::vector<float> heard;
  s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  s.setValue(0.5f);
  s.setValue(0.5f);
  s.setValue(7.f);
  // The repeated 0.5 is not reported, and 7 is heard as 1: listeners get the clamped value, not
  // the one passed in.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.f}));
}

class SliderDragTest : public testing_support::UiFixture {};

TEST_F(SliderDragTest, TapAndDragFollowThePointer) {
  auto& o = widget("MSlider", {400, 500}, {800, 40});
  auto* slider = o.addComponent<Slider>();
  // The slider object has no picture of its own, so this one takes the pointer and the press goes
  // up to the Slider on the parent.
  auto& back = widget("Background", {0, 0}, {800, 40}, &o);
  back.addComponent<engine::Image>();
  auto& fill = widget("Fill", {0, 0}, {0, 0}, &o);
  fill.addComponent<engine::Image>()->raycastTarget = false;
  slider->fillRect = fill.getComponent<engine::RectTransform>();
  step();

  // The track runs from x = 400 to 1200, so 600 gives (600 - 400) / 800 = 0.25 and 1000 gives
  // 0.75. The pointer stays down for the drags.
  tap({600, 520}, false);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  dragTo({1000, 900});  // off the slider vertically still drags
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  dragTo({5000, 520});
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  releaseAt({5000, 520});
  dragTo({400, 520});  // released: no longer follows
  EXPECT_FLOAT_EQ(slider->value(), 1.f);

  slider->setValue(0.5f);
  // The fill follows at the next layout: half of 800 is 400 px.
  step();
  const auto& fr = *fill.getComponent<engine::RectTransform>();
  EXPECT_NEAR(fr.screenMax().x - fr.screenMin().x, 400.f, 1e-3);
}

TEST_F(SliderDragTest, NotInteractableIgnoresThePointer) {
  auto& o = widget("SSlider", {400, 500}, {800, 40});
  o.addComponent<engine::Image>();
  auto* slider = o.addComponent<Slider>();
  slider->interactable = false;
  slider->setValue(0.3f);
  step();
  // Were it to react, this tap would give 700 / 800 = 0.875.
  tap({1100, 520});
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

}  // namespace
