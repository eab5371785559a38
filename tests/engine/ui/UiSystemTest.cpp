#include "engine/ui/UiSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace testing_support {
ENGINE_REGISTER_COMPONENT(PointerProbe);
}

namespace {

using Events = std::vector<std::string>;
using engine::Vec2;

// The menu's layout: the two screen halves, and a button over the left half.
class PointerRoutingTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    left = &probed(widget("Left", {0, 0}, {960, 1080}));
    right = &probed(widget("Right", {960, 0}, {960, 1080}));
    buttonObject = &widget("CarButton", {100, 100}, {200, 100});
    buttonObject->addComponent<engine::Image>();
    button = buttonObject->addComponent<engine::Button>();
    button->onClick.addListener([this] { clicks.push_back("first"); });
    button->onClick.addListener([this] { clicks.push_back("second"); });
    buttonProbe = buttonObject->addComponent<testing_support::PointerProbe>();
    step();  // the first layout
  }
  testing_support::PointerProbe* left = nullptr;
  testing_support::PointerProbe* right = nullptr;
  engine::GameObject* buttonObject = nullptr;
  engine::Button* button = nullptr;
  testing_support::PointerProbe* buttonProbe = nullptr;
  Events clicks;
};

TEST_F(PointerRoutingTest, FullScreenHalvesGetTheirTaps) {
  tap({300, 800});
  tap({1500, 20});
  EXPECT_EQ(left->events, (Events{"down", "up", "click"}));
  EXPECT_EQ(right->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, TopmostWidgetWins) {
  tap({150, 150});
  EXPECT_EQ(buttonProbe->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(left->events.empty());
  EXPECT_EQ(clicks, (Events{"first", "second"}));
}

TEST_F(PointerRoutingTest, ClickNeedsDownAndUpOnTheSameWidget) {
  tap({150, 150}, false);
  releaseAt({1500, 500});  // slid off onto the right half
  EXPECT_EQ(buttonProbe->events, (Events{"down", "up"}));
  EXPECT_TRUE(right->events.empty());
  EXPECT_TRUE(clicks.empty());

  tap({1500, 500}, false);
  releaseAt({150, 150});  // slid onto the button
  EXPECT_EQ(right->events, (Events{"down", "up"}));
  EXPECT_EQ(buttonProbe->events, (Events{"down", "up"}));
}

TEST_F(PointerRoutingTest, DisabledAndInactiveWidgetsAreIgnored) {
  buttonObject->getComponent<engine::Image>()->setEnabled(false);
  step();
  tap({150, 150});
  EXPECT_EQ(left->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(buttonProbe->events.empty());

  left->events.clear();
  buttonObject->getComponent<engine::Image>()->setEnabled(true);
  buttonObject->setActive(false);
  step();
  tap({150, 150});
  EXPECT_EQ(left->events, (Events{"down", "up", "click"}));

  // A handler switched off hears nothing, but its picture still covers the half.
  left->events.clear();
  buttonObject->setActive(true);
  buttonProbe->setEnabled(false);
  button->setEnabled(false);
  step();
  tap({150, 150});
  EXPECT_TRUE(left->events.empty());
  EXPECT_TRUE(buttonProbe->events.empty());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, DeactivatedThisFrameIsIgnoredAtOnce) {
  buttonObject->setActive(false);  // after the last layout, before the tap
  tap({150, 150});
  EXPECT_EQ(left->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, NonTargetsLetThePointerThrough) {
  buttonObject->getComponent<engine::Image>()->raycastTarget = false;
  auto& overlay = widget("BlackScreen", {0, 0}, {1920, 1080});
  overlay.addComponent<engine::RawImage>()->raycastTarget = false;
  step();
  tap({150, 150});
  EXPECT_EQ(left->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, ChildPicturesReportToTheNearestHandlerAbove) {
  auto& label = widget("Label", {10, 10}, {50, 50}, buttonObject);
  label.addComponent<engine::Image>();
  step();
  tap({120, 120});
  EXPECT_EQ(buttonProbe->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, ButtonThatIsNotInteractableStaysSilent) {
  button->interactable = false;
  tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(left->events.empty());  // it still covers the half
}

TEST_F(PointerRoutingTest, ADestroyedPressTargetIsForgotten) {
  tap({150, 150}, false);
  engine::Destroy(buttonObject);
  step();
  releaseAt({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(left->events.empty());
}

// A paused game runs no frame stages: its overlay lays itself out and routes the
// pointer itself, once a frame however often asked, and taps reach its buttons.
TEST_F(PointerRoutingTest, APausedFrameRoutesThePointerWhenAsked) {
  const auto pausedTap = [](Vec2 p) {
    for (bool down : {true, false}) {
      engine::Input::beginFrame();
      if (down)
        engine::Input::pointerDown(p);
      else
        engine::Input::pointerUp();
      engine::Time::beginPausedFrame();
      engine::UiSystem::routeNow();
      engine::UiSystem::routeNow();  // asked twice: still one delivery
      engine::UiSystem::layoutAll();
    }
  };
  pausedTap({150, 150});
  EXPECT_EQ(buttonProbe->events, (Events{"down", "up", "click"}));
  EXPECT_EQ(clicks, (Events{"first", "second"}));
  // In a frame that ran its stages, the stage's routing stands alone.
  buttonProbe->events.clear();
  tap({150, 150}, false);
  engine::UiSystem::routeNow();
  EXPECT_EQ(buttonProbe->events, (Events{"down"}));
}

}  // namespace
