// The menu button that alternates between the first two cars.
#include "game/menus/CarButton.h"

#include "engine/ui/Text.h"
#include "tests/game/flow/CarSelectionFixture.h"

using namespace engine;
using namespace game;

namespace {

using CarButtonTest = testing_support::CarSelectionFixture;

TEST_F(CarButtonTest, CarButtonAlternatesBetweenTheFirstTwoCars) {
  auto* button = scene().createObject("CarButton").addComponent<CarButton>();
  // Disabled, so the frame loop leaves it alone; the test hands it the controller and calls
  // TaskOnClick directly.
  button->setEnabled(false);
  button->GameControllerScript = controller;
  controller->carText = scene().createObject("CarText").addComponent<Text>();
  // Car 5 is neither of the two, so the first click must fall back to car 0, and paint 3 must
  // return to 0.
  controller->selectedCar = 5;
  controller->selectedPaint = 3;
  const std::pair<int, const char*> steps[] = {
      {0, "Italian Stallion"}, {1, "Corsican Devil"}, {0, "Italian Stallion"}};
  for (auto [car, name] : steps) {
    button->TaskOnClick();
    EXPECT_EQ(controller->selectedCar, car);
    EXPECT_EQ(controller->selectedPaint, 0);
    EXPECT_EQ(controller->carText->text, name);
    // Kinds are numbered five to a car: car 1 in paint 0 is Car5.
    EXPECT_EQ(carKind(*controller), "Car" + std::to_string(5 * car));
  }
}

}  // namespace
