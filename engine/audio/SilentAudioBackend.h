#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound at all, but every voice keeps its clock: headless runs and machines
// without an audio device time their songs and fades like a real device.
class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  int createVoice() override;
  void destroyVoice(int voice) override;
  void setClip(int voice, AudioClipPtr clip) override;
  void setParams(int voice, const VoiceParams& params) override;
  void play(int voice) override;
  void pause(int voice) override;
  void stop(int voice) override;
  void setPosition(int voice, double seconds) override;
  double position(int voice) const override;
  bool playing(int voice) const override;
  void advance(double seconds) override;

 private:
  struct Voice {
    bool live = false;
    AudioClipPtr clip;
    double frame = 0.0;  // sample frames into the clip
    float pitch = 1.f;
    bool loop = false;
    bool playing = false;
  };
  Voice* find(int voice);
  const Voice* find(int voice) const;
  std::vector<Voice> voices_;
};

}  // namespace engine
