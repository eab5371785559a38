#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class AudioSource;
}

namespace game {
class GameController;
class ScoreKeeping;

// Draws a different unlocked car at random.
class RandomCar : public engine::Behaviour {
  ENGINE_COMPONENT(RandomCar)
 public:
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  int RandomRoll = 0;  // the car drawn next
  engine::Ref<engine::AudioSource> selectsound;

  void start() override;
  void TaskOnClick();
  void fields(engine::FieldVisitor& v) override { v.field("RandomRoll", RandomRoll); }

 private:
  int draw() const;
};

}  // namespace game
