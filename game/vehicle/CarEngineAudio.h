#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameController;

// The player car's engine as the player hears it: three flat loops, each tuned
// to a band of speed, panned away from the steering. Lives on "CarEngine",
// which the game controller removes when a run ends.
class CarEngineAudio : public engine::Behaviour {
  ENGINE_COMPONENT(CarEngineAudio)
 public:
  // Volume (0..1) and playback rate of one layer.
  struct Layer {
    float volume = 0.f;
    float pitch = 1.f;
  };
  struct Mix {
    Layer a1, a2, a3;
  };
  static constexpr float kPanSmoothTime = 0.4f;  // seconds

  engine::Ref<game::GameController> GameControllerScript;
  engine::AudioClipPtr engineA1;  // low layer, loudest at 100 km/h
  engine::AudioClipPtr engineA2;  // middle layer, loudest at 200 km/h
  engine::AudioClipPtr engineA3;  // high layer, loudest at 400 km/h
  engine::Ref<engine::AudioSource> engineA1Source;
  engine::Ref<engine::AudioSource> engineA2Source;
  engine::Ref<engine::AudioSource> engineA3Source;
  float panning = 0.f;  // -1 left .. 1 right, of all three layers
  float sVelocity = 0.f;
  engine::AudioMixerGroupPtr audioMixer;

  // The layers at `speed` km/h with the revs at `rpmFraction` of the maximum.
  static Mix LayersAt(float speed, float rpmFraction);

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

 private:
  engine::AudioSource& makeSource(engine::AudioClipPtr clip);
  float smoothedSteer_ = 0.f;
};

}  // namespace game
