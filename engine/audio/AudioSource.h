#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip from its object, flat or positional, through a mixer group.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipPtr clip;
  AudioMixerGroupPtr outputAudioMixerGroup;  // null: straight to the output
  float volume = 1.f;                        // 0..1
  float pitch = 1.f;  // playback rate, 0..255; 2 is an octave up and twice as fast
  bool loop = false;
  bool playOnAwake = true;   // plays whenever the source becomes active
  float panStereo = 0.f;     // -1 full left .. 1 full right
  float spatialBlend = 0.f;  // 0 flat stereo .. 1 fully positional
  bool bypassReverbZones = false;
  bool mute = false;
  float minDistance = 1.f;    // metres; full level within
  float maxDistance = 500.f;  // metres; the level falls no further beyond

  void play();   // from the start, also when already playing
  void stop();   // and rewind
  void pause();  // keeps the position; play() resumes from the start, unPause() from here
  void unPause();
  bool isPlaying() const;
  float time() const;  // seconds into the clip
  void setTime(float seconds);

  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Audio service: the voice that plays this source, -1 before the first play.
  int internalVoice() const { return voice_; }
  void internalSync();
  // The backend changed: the old voice is gone.
  void internalForgetVoice() {
    voice_ = -1;
    voiceClip_ = nullptr;
  }

 private:
  bool ensureVoice();
  void release();

  int voice_ = -1;
  const AudioClip* voiceClip_ = nullptr;
  bool registered_ = false;
};

}  // namespace engine
