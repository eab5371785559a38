#pragma once
#include <cstddef>
#include <vector>

namespace content {

// A block of synthesised sound: interleaved float samples in -1..1.
struct Pcm {
  int sampleRate = 48000;  // frames per second
  int channels = 1;        // 1 mono, 2 stereo (left, right interleaved)
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
  // Largest absolute sample value.
  float peak() const;
  // Sample of one channel at a frame.
  float at(std::size_t frame, int channel = 0) const { return samples[frame * channels + channel]; }
};

}  // namespace content
