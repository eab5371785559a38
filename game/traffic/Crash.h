#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class GameController;

// A hard contact of the car: sparks where it touched and, during play, the crash
// sound and the end of the run.
class Crash : public engine::Behaviour {
  ENGINE_COMPONENT(Crash)
 public:
  engine::Ref<GameController> GameControllerScript;
  engine::Template CollisionParticle;  // the sparks made at the point of contact
  engine::AudioClipPtr crashsound;
  engine::AudioMixerGroupPtr audioMixer;

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
