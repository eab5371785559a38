#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// Sound through OpenAL Soft: the default device, or a loopback device that
// renders the mix of every frame into a WAV file (48 kHz stereo) as time goes by.
class OpenALAudioBackend : public AudioBackend {
 public:
  static constexpr int kLoopbackRate = 48000;  // sample frames per second

  // Null when no device opens (the caller falls back to silence).
  static std::unique_ptr<OpenALAudioBackend> openDevice();
  // Null (with one error line) when the loopback device or the file fails.
  static std::unique_ptr<OpenALAudioBackend> openLoopback(const std::string& wavPath);
  ~OpenALAudioBackend() override;

  const char* name() const override { return wav_ ? "openal-loopback" : "openal"; }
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
  bool outputFailed() const override { return wavError_ != 0; }
  bool finishOutput(std::string& why) override;

  // Loopback only: renders `frames` sample frames into `out` (interleaved
  // stereo floats) instead of the file; for the tests.
  void renderInto(std::vector<float>& out, int frames);

 private:
  OpenALAudioBackend() = default;
  unsigned bufferFor(const AudioClip& clip);
  void writeWavHeader();
  void noteWavError();

  struct Voice {
    unsigned source = 0;
    AudioClipPtr clip;
    bool live = false;
  };
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  void (*render_)(ALCdevice_struct*, void*, int) = nullptr;
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, unsigned> buffers_;
  std::FILE* wav_ = nullptr;
  std::string wavPath_;
  int wavError_ = 0;  // errno of the first failed write to the file
  uint64_t wavFrames_ = 0;
  double pendingFrames_ = 0.0;
  std::vector<float> scratch_;
};

}  // namespace engine
