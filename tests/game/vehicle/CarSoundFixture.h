#pragma once
// A scene with the partners the car's sound and effect components look for:
// a game controller and a car whose drivetrain and inputs stand still (their
// own start-up is held back), so tests set speed, revs and pedals by hand.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Inputs.h"
#include "tests/engine/ui/FrameFixture.h"

namespace testing_support {

class CarSoundFixture : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    controller = scene().createObject("GameController").addComponent<game::GameController>();
    controller->setEnabled(false);
  }

  // A car object with a held drivetrain and, if asked, held inputs.
  engine::GameObject& makeCar(bool withInputs = true) {
    engine::GameObject& car = scene().createObject("Car");
    drivetrain = car.addComponent<game::KVR_Drivetrain>();
    drivetrain->setEnabled(false);
    if (withInputs) {
      inputs = car.addComponent<game::KVR_Inputs>();
      inputs->setEnabled(false);
    }
    controller->drivetrain = drivetrain;
    return car;
  }

  static engine::AudioClipPtr clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, 1000, std::vector<float>(1000, 0.f));
  }

  game::GameController* controller = nullptr;
  game::KVR_Drivetrain* drivetrain = nullptr;
  game::KVR_Inputs* inputs = nullptr;
};

}  // namespace testing_support
