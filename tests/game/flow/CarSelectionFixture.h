#pragma once
// The menu's car choice on its own: a controller with a roster of eighteen cars,
// a road with its start spot, the screen flash and the camera shutter's sound.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/flow/ScreenHalfControl.h"
#include "support/GameFixture.h"

namespace testing_support {

inline const char* kUnlockHint = "COLLECT MORE NEON CASSETTES TO UNLOCK MORE CARS!";

class CarSelectionFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    openTrace();
    game::GameController& gc = makeController();
    makeSpawner(18);
    makeRoadWithSpot(engine::Vec3(0.f, 0.f, 5.f), 0.f);
    gc.AnimatorComp = &animatorWith(gc.gameObject(), {"screenflashmild"});
    shutter = scene().createObject("CameraShutter").addComponent<engine::AudioSource>();
    shutter->playOnAwake = false;
  }
  // A screen half with its partners set by hand, held still.
  template <class Half>
  Half& makeHalf() {
    auto* half = scene().createObject(Half::kTypeName).template addComponent<Half>();
    half->setEnabled(false);
    half->GameControllerScript = controller;
    half->ScoreKeeping = score;
    half->selectsound = shutter;
    half->Animator = controller->AnimatorComp;
    return *half;
  }
  // A press on a half, acted upon in its next frame update; the pointer stays down.
  void tap(game::ScreenHalfControl& half, double dt = 1.0 / 60.0) {
    engine::Input::pointerDown(engine::Vec2(10.f, 10.f));
    half.OnPointerDown();
    loop.frame(dt);
    half.update();
  }
  int hints() {
    int n = 0;
    for (const std::string& t : popups("central")) n += t == kUnlockHint;
    return n;
  }

  engine::AudioSource* shutter = nullptr;
};

}  // namespace testing_support
