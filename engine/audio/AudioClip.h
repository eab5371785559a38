#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved float samples in -1..1. Content synthesises
// them; fromWavFile reads a shipped 16-bit PCM file.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // sample frames per second
  int64_t frames() const { return frames_; }    // sample frames (one per channel group)
  float length() const { return static_cast<float>(lengthSeconds()); }  // seconds
  double lengthSeconds() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
  const std::vector<float>& samples() const { return samples_; }
  // Unique per clip for the backends' buffer caches.
  uint64_t id() const { return id_; }

  // Returns null (with one error line naming the file) when it cannot be read.
  static std::shared_ptr<AudioClip> fromWavFile(const std::string& path);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int64_t frames_;
  std::vector<float> samples_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
