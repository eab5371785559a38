/*
 * Checks how a canvas turns anchors, pivots, sizes and scales into screen rectangles, and how its
 * output joins what others draw. Tests set a screen size, build widgets under the fixture's canvas
 * and step the engine so layout runs before they read the corners back. Lengths are given in units
 * of a 1920 by 1080 reference and multiplied by the canvas scale to get pixels, with y growing
 * upwards.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

class CanvasTest : public testing_support::UiFixture {
 protected:
  // The object must carry a RectTransform, as the pointer is dereferenced unchecked.
  RectTransform& rect(engine::GameObject& o) { return *o.getComponent<RectTransform>(); }
  void expectScreenRect(engine::GameObject& o, Vec2 mn, Vec2 mx) {
    EXPECT_NEAR(rect(o).screenMin().x, mn.x, 1e-3);
    EXPECT_NEAR(rect(o).screenMin().y, mn.y, 1e-3);
    EXPECT_NEAR(rect(o).screenMax().x, mx.x, 1e-3);
    EXPECT_NEAR(rect(o).screenMax().y, mx.y, 1e-3);
  }
};

struct ScaleCase {
  int width, height;
  float scale;
};

TEST_F(CanvasTest, ScalesFromTheReferenceResolution) {
  // The scale is the geometric mean of the width and height ratios. For 1080 by 1080 these are
  // 0.5625 and 1, so it is 0.75; on 16:9 screens both ratios agree and the mean changes nothing.
  const ScaleCase cases[] = {
      {1920, 1080, 1.f},
      {1280, 720, 2.f / 3.f},
      {3840, 2160, 2.f},
      {640, 360, 1.f / 3.f},
      // Other shapes meet between width and height.
      {1080, 1080, std::sqrt((1080.f / 1920.f) * 1.f)},
  };
  auto* c = canvas->getComponent<engine::Canvas>();
  for (const ScaleCase& s : cases) {
    engine::Screen::setSize(s.width, s.height);
    EXPECT_NEAR(c->scaleFactor(), s.scale, 1e-5) << s.width << "x" << s.height;
  }
}

TEST_F(CanvasTest, AnchorsPlaceWidgetsOnAnyScreen) {
  engine::Screen::setSize(1280, 720);
  const float k = 2.f / 3.f;
  auto& corner = scene().createObject("Speed", &canvas->transform());
  auto* rt = corner.addComponent<RectTransform>();
  // With anchors and pivot in the same corner, the offset moves the widget's bottom right corner.
  // At a scale of 2/3 its right edge lands at 1280 - 20 = 1260 and its left edge 200 pixels
  // further in, at 1060.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1.f, 0.f};  // bottom right
  rt->sizeDelta = {300.f, 120.f};
  rt->anchoredPosition = {-30.f, 30.f};
  auto& full = scene().createObject("BlackScreen", &canvas->transform());
  full.addComponent<RectTransform>()->fillParent();
  auto& inset = scene().createObject("Panel", &full.transform());
  auto* p = inset.addComponent<RectTransform>();
  p->anchorMin = {0.25f, 0.25f};
  p->anchorMax = {0.75f, 0.75f};
  // With anchors apart, sizeDelta is added to the span between them. That span is 320 to 960, and
  // -100 units take 50 off either side, about 33.3 pixels, leaving roughly 353.3 to 926.7.
  p->sizeDelta = {-100.f, 0.f};
  step();
  expectScreenRect(corner, {1280 - 330 * k, 30 * k}, {1280 - 30 * k, 150 * k});
  expectScreenRect(full, {0, 0}, {1280, 720});
  expectScreenRect(inset, {320 + 50 * k, 180}, {960 - 50 * k, 540});

  engine::Screen::setSize(1920, 1080);  // the window grows: the widgets follow
  step();
  expectScreenRect(corner, {1590, 30}, {1890, 150});
}

TEST_F(CanvasTest, LocalScaleGrowsAroundThePivot) {
  auto& pop = widget("BigText", {860, 490}, {200, 100});
  // Moving the pivot to the middle changes which point anchoredPosition places, so the position
  // moves to the centre, (960, 540), to keep the same rectangle. Scaling 200 by 100 by 1.5 then
  // gives 300 by 150 around that point.
  rect(pop).pivot = {0.5f, 0.5f};
  rect(pop).anchoredPosition = {960, 540};
  pop.transform().setLocalScale({1.5f, 1.5f, 1.f});
  step();
  expectScreenRect(pop, {810, 465}, {1110, 615});
}

TEST_F(CanvasTest, ACopyPlacedAtAnAnchorStaysThere) {
  // The pop-up pattern: copy at the anchor's world position, then parent to
  // the canvas keeping the world placement.
  engine::Screen::setSize(1280, 720);
  auto& anchor = widget("SmallTextA", {700, 900}, {10, 10});
  step();
  const engine::Template popup{"Pop", [](engine::Scene& s) -> engine::GameObject& {
                                 auto& o = s.createObject("Pop");
                                 o.addComponent<RectTransform>()->sizeDelta = {400, 80};
                                 return o;
                               }};
  engine::GameObject* copy =
      engine::Instantiate(popup, anchor.transform().position(), engine::identityQuat());
  copy->transform().setParent(&canvas->transform(), true);
  // Several steps, so that a layout pass which nudged the copy a little every frame would show up.
  step(3);
  EXPECT_NEAR(copy->transform().position().x, anchor.transform().position().x, 1e-3);
  EXPECT_NEAR(copy->transform().position().y, anchor.transform().position().y, 1e-3);
  // Its world scale was kept too (one screen pixel per unit) until the game sets it.
  const float k = 2.f / 3.f;
  // The pivot is in the middle of the 400 units, and at one pixel per unit the left edge lies 200
  // pixels from it: 466.7 - 200 = 266.7.
  EXPECT_NEAR(rect(*copy).screenMin().x, 700 * k - 200, 1e-2);
  // A local scale of 1 hands the size over to the canvas: half the width becomes 200 * 2/3 = 133.3
  // pixels, while the pivot stays put.
  copy->transform().setLocalScale({1.f, 1.f, 1.f});
  step();
  EXPECT_NEAR(rect(*copy).screenMin().x, 700 * k - 200 * k, 1e-2);
  EXPECT_NEAR(copy->transform().position().y, anchor.transform().position().y, 1e-3);
}

// Draws a quad and a billboard of its own in its late update, as demo HUDs do.
class HandDrawn : public engine::Behaviour {
  ENGINE_COMPONENT(HandDrawn)
 public:
  void lateUpdate() override {
    engine::DrawLists::ui().push_back(engine::UiQuad{});
    engine::DrawLists::billboards().push_back(engine::Billboard{});
  }
};

TEST_F(CanvasTest, LayoutAddsToWhatOthersDrewThisFrame) {
  scene().createObject("Hud").addComponent<HandDrawn>();
  widget("Band", {0, 0}, {100, 100}).addComponent<engine::Image>();
  auto& sparks = scene().createObject("Sparks");
  sparks.addComponent<engine::ParticleSystem>()->emit(3);
  step();
  drawFrame();
  // One quad from HandDrawn and one from the Image. If layout cleared the lists before adding its
  // own, the hand-drawn quad and billboard would be lost, leaving 1 and 3.
  EXPECT_EQ(engine::DrawLists::ui().size(), 2u);
  EXPECT_EQ(engine::DrawLists::billboards().size(), 1u + 3u);
}

}  // namespace
