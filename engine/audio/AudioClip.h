#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory, kept as interleaved 16-bit PCM: that is what the device
// plays, and the songs would take twice the memory as floats. Content
// synthesises float samples in -1..1; fromWavFile reads a shipped 16-bit file.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, const std::vector<float>& samples);
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // sample frames per second
  int64_t frames() const { return frames_; }    // sample frames (one per channel group)
  float length() const { return static_cast<float>(lengthSeconds()); }  // seconds
  double lengthSeconds() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
  const std::vector<int16_t>& pcm() const { return pcm_; }
  // Unique per clip for the backends' buffer caches.
  uint64_t id() const { return id_; }

  // Returns null (with one error line naming the file) when it cannot be read.
  static std::shared_ptr<AudioClip> fromWavFile(const std::string& path);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int64_t frames_;
  std::vector<int16_t> pcm_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
