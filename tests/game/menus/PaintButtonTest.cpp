// The menu button that steps through the selected car's paints.
#include "game/menus/PaintButton.h"

#include "tests/game/flow/CarSelectionFixture.h"

using namespace engine;
using namespace game;

namespace {

using PaintButtonTest = testing_support::CarSelectionFixture;

TEST_F(PaintButtonTest, PaintButtonWrapsFromTheFifthPaint) {
  auto* button = scene().createObject("PaintButton").addComponent<PaintButton>();
  // Disabled, so that nothing but the direct TaskOnClick calls below changes the paint.
  button->setEnabled(false);
  button->GameControllerScript = controller;
  // Car 1 owns kinds 5 to 9, five to a car plus the paint: paint 4 is 5 + 4 = Car9, and the wrap
  // to paint 0 gives Car5.
  controller->selectedCar = 1;
  controller->selectedPaint = 3;
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedPaint, 4);
  EXPECT_EQ(carKind(*controller), "Car9");
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedPaint, 0);
  EXPECT_EQ(carKind(*controller), "Car5");
}

}  // namespace
