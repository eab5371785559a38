/*
 * Swaps the current car for another unlocked one when the button is clicked. The partners are
 * looked up and a first roll is drawn at start; a click redraws that roll for as long as it
 * matches the selected car, then gives it to GameController and plays the shutter sound. The roll
 * stays in RandomRoll between clicks.
 */
#include "game/menus/RandomCar.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(RandomCar);

void RandomCar::start() {
  GameControllerScript = &RequireComponent<game::GameController>("GameController", "RandomCar");
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", "RandomCar");
  selectsound = &RequireComponent<AudioSource>("CameraShutter", "RandomCar");
  RequireComponent<Button>(gameObject(), "RandomCar").onClick.addListener([this] {
    TaskOnClick();
  });
  // ScoreKeeping must be set before this, because draw takes the count of unlocked cars from it.
  RandomRoll = draw();
}

int RandomCar::draw() const {
  const int n = ScoreKeeping ? ScoreKeeping->unlockedCars : 0;
  // Indices start at 0, hence n - 1: five unlocked cars draw from 0 to 4, and rounding makes the
  // result a car index.
  return Mathf::RoundToInt(Random::range(0.f, static_cast<float>(n - 1)));
}

void RandomCar::TaskOnClick() {
  game::GameController& gc = *GameControllerScript;
  // With fewer than two cars there is no other car to draw; stop instead of spinning.
  const int n = ScoreKeeping ? ScoreKeeping->unlockedCars : 0;
  if (n < 2) return;
  while (RandomRoll == gc.selectedCar) RandomRoll = draw();
  gc.selectedCar = RandomRoll;
  if (gc.AnimatorComp) gc.AnimatorComp->Play("screenflashmild", -1, 0.01f);
  gc.SpawnTheCar(RandomRoll);
  if (AudioSource* shutter = selectsound.get()) {
    shutter->pitch = Random::range(0.8f, 1.2f);
    shutter->panStereo = Random::range(-0.3f, 0.3f);
    shutter->play();
  }
}

}  // namespace game
