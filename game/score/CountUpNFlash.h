#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class GameController;
class ScoreKeeping;

// The results' big score: works out the final score, stores the high score and
// the unlocked cars, counts the score up from 0, flashes it with a blip, then
// shows its first child, the previous-highscore line.
class CountUpNFlash : public engine::Behaviour {
  ENGINE_COMPONENT(CountUpNFlash)
 public:
  engine::Ref<engine::Text> txt;
  int story = 0;  // the final score
  bool completed = false;
  bool readyToStart = false;
  int secelapsed = 0;
  float colorDamp = 0.f;  // flash progress, 0..1
  float elapsed = 0.f;    // scaled seconds since the last whole second
  float counter = 0.f;    // the number shown while counting up
  float cVelocity = 0.f;  // count-up velocity, points per second
  float dVelocity = 0.f;  // flash velocity, per second
  int phase = 0;          // 0 counting, 1 count finished, 2 flash finished, 3 revealed
  engine::Color Color{1.f};
  engine::Color origColor{1.f};
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<engine::AudioSource> BlipSound;

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void ReadyToStart();
  // Shows the final score at once and the previous-highscore line next frame.
  void Skip();
  engine::Routine PlayText();
  engine::Routine TextFlash();
};

}  // namespace game
