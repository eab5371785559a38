#pragma once
#include <string>
#include "engine/audio/AudioClip.h"
#include "engine/core/MathTypes.h"

namespace engine {

// What a voice sounds like this frame, worked out by the audio service from
// its source, the mixer and the listener.
struct VoiceParams {
  float gain = 1.f;   // linear, after volume, mixer and distance
  float pitch = 1.f;  // 0..255, 2 doubles the frequency
  bool loop = false;
  // Unit direction toward the sound in listener space, OpenAL axes (-z ahead).
  Vec3 direction{0.f, 0.f, -1.f};
};

// A sound output. Every backend keeps play positions and playing flags the
// same way: a voice advances by elapsed seconds times its pitch, wraps when it
// loops and otherwise stops at the clip's end and rewinds to 0.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int createVoice() = 0;
  virtual void destroyVoice(int voice) = 0;
  virtual void setClip(int voice, AudioClipPtr clip) = 0;
  virtual void setParams(int voice, const VoiceParams& params) = 0;
  virtual void play(int voice) = 0;  // from the current position
  virtual void pause(int voice) = 0;
  virtual void stop(int voice) = 0;  // and rewind
  virtual void setPosition(int voice, double seconds) = 0;
  virtual double position(int voice) const = 0;  // seconds into the clip
  virtual bool playing(int voice) const = 0;
  // `seconds` of unscaled time went by since the last call.
  virtual void advance(double seconds) = 0;
  // A backend that writes its mix to a file: a write to it failed.
  virtual bool outputFailed() const { return false; }
  // Completes and closes that file; false (with the reason) when the data did not
  // all reach it.
  virtual bool finishOutput(std::string& /*why*/) { return true; }
};

}  // namespace engine
