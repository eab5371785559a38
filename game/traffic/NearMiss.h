#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class GameController;
class ScoreKeeping;

// The zone around a traffic car (or past a roadblock): the player's car leaving it
// during play earns seconds once, and a traffic car mostly honks when the player
// cuts into it.
class NearMiss : public engine::Behaviour {
  ENGINE_COMPONENT(NearMiss)
 public:
  engine::Ref<GameController> GameControllerScript;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<engine::Animator> TimeTextAnim;
  engine::AudioClipPtr misssound;                // the near-miss sound
  std::vector<engine::AudioClipPtr> hornsounds;  // horns to pick from
  bool alreadyMissed = false;
  engine::Ref<engine::AudioSource> misssoundplayer;
  std::vector<engine::Ref<engine::AudioSource>> hornsoundplayer;  // the car's; the second honks
  engine::AudioMixerGroupPtr audioMixer;

  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine DelayDestroy(int n);  // n in real seconds
  engine::Routine LateHorn();
};

}  // namespace game
