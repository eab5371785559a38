// The menu button that draws another unlocked car at random.
#include "game/menus/RandomCar.h"

#include "engine/core/Random.h"
#include "tests/game/flow/CarSelectionFixture.h"

using namespace engine;
using namespace game;

namespace {

using RandomCarTest = testing_support::CarSelectionFixture;

TEST_F(RandomCarTest, RandomCarRoundsItsDrawAndNeverKeepsTheCurrentCar) {
  score->unlockedCars = 5;
  auto* button = scene().createObject("RandomCar").addComponent<RandomCar>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->ScoreKeeping = score;
  button->selectsound = shutter;
  controller->selectedCar = 2;
  shutter->volume = 0.4f;
  // Rounded draws: 2.5 is 2 (the current car, drawn again), 3.5 is 4; then the
  // shutter's pitch and pan.
  Random::queue({2.5, 3.5, 1.0, 0.0});
  button->RandomRoll = 2;
  button->TaskOnClick();
  EXPECT_EQ(controller->selectedCar, 4);
  EXPECT_EQ(carKind(*controller), "Car4");
  EXPECT_EQ(shutter->volume, 0.4f);  // the random button leaves the volume alone
  EXPECT_EQ(Random::queued(), 0u);
  Random::queue({1.5, 1.0, 0.0});
  button->TaskOnClick();  // the stored roll 4 is the current car: drawn again
  EXPECT_EQ(controller->selectedCar, 2);
}

TEST_F(RandomCarTest, RandomCarWithASingleCarKeepsItInsteadOfSpinning) {
  score->unlockedCars = 1;
  auto* button = scene().createObject("RandomCar").addComponent<RandomCar>();
  button->setEnabled(false);
  button->GameControllerScript = controller;
  button->ScoreKeeping = score;
  controller->SpawnTheCar(0);
  button->TaskOnClick();  // every draw would be car 0 again
  EXPECT_EQ(controller->selectedCar, 0);
  EXPECT_EQ(carKind(*controller), "Car0");
}

}  // namespace
