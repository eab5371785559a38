#pragma once
#include <cstddef>
#include <vector>

namespace content {

// A stereo work buffer for building songs and wide sounds.
struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

// Adds a mono sound into a stereo buffer from frame `start`, with a gain and a
// constant-power pan (-1 left .. 1 right). Samples past the end are dropped.
void mixMono(StereoBuffer& into, const std::vector<float>& sound, std::size_t start, float gain,
             float pan);

// Adds one mono buffer into another from frame `start`, with a gain.
void addInto(std::vector<float>& into, const std::vector<float>& sound, std::size_t start,
             float gain);

// Constant-power pan gains for -1 (left) .. 1 (right).
void panGains(float pan, float& left, float& right);

}  // namespace content
