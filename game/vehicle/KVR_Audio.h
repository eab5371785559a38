#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class KVR_Drivetrain;
class KVR_Inputs;

// The car's own engine noise, heard from where the car is: a loaded and a
// coasting loop crossfaded by the throttle, pitched by the engine speed.
class KVR_Audio : public engine::Behaviour {
  ENGINE_COMPONENT(KVR_Audio)
 public:
  engine::Ref<KVR_Drivetrain> drivetrain;  // on the same object, found at start
  engine::Ref<KVR_Inputs> inputs;          // on the same object, found at start
  engine::AudioClipPtr engineOn;           // the engine under load
  engine::AudioClipPtr engineOff;          // the engine coasting
  engine::AudioMixerGroupPtr audioMixer;   // the output of both loops, set in the scene
  engine::Ref<engine::AudioSource> engineOnSource;
  engine::Ref<engine::AudioSource> engineOffSource;
  float minimumVolume = 0.1f;  // 0..1, the loaded loop at no throttle
  float maximumVolume = 1.f;   // 0..1
  float minimumPitch = 0.75f;  // playback rate at standstill revs
  float maximumPitch = 1.25f;  // playback rate at the maximum engine RPM

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

 private:
  engine::AudioSource& makeSource(const char* name, engine::AudioClipPtr clip);
};

}  // namespace game
