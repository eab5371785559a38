#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {
class Button3Mesh;
class GameController;
class ScoreKeeping;

// One half of the screen: in the menu it steps through the unlocked cars, during
// play it steers, and a second tap within 0.3 s pulls the handbrake. Button1 is
// the left half, Button2 the right.
class ScreenHalfControl : public engine::Behaviour, public engine::PointerHandler {
 public:
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  float lastClick = -1000.f;  // game time of the previous tap, seconds
  engine::Ref<engine::AudioSource> selectsound;
  engine::Ref<engine::Animator> Animator;
  bool clicked = false;
  engine::Ref<game::Button3Mesh> carTap;  // the tap on the car, found at start if there is one

  void start() override;
  void update() override;
  void OnPointerDown() override { clicked = true; }
  void fields(engine::FieldVisitor& v) override {
    v.field("lastClick", lastClick);
    v.field("clicked", clicked);
  }

 protected:
  explicit ScreenHalfControl(bool rightHalf) : rightHalf_(rightHalf) {}

 private:
  void selectCar();
  void steer();
  void unlockHint();

  bool rightHalf_;
};

class Button1 : public ScreenHalfControl {
  ENGINE_COMPONENT(Button1)
 public:
  Button1() : ScreenHalfControl(false) {}
};

class Button2 : public ScreenHalfControl {
  ENGINE_COMPONENT(Button2)
 public:
  Button2() : ScreenHalfControl(true) {}
};

}  // namespace game
