#pragma once
#include <vector>

namespace content {

// A tempo echo that bounces between left and right, each repeat a little
// darker than the one before.
class PingPongDelay {
 public:
  // delay in seconds, feedback 0..0.95
  PingPongDelay(double sampleRate, double delaySeconds, float feedback);

  void process(float in, float& outLeft, float& outRight);

 private:
  std::vector<float> left_, right_;
  std::size_t index_ = 0;
  float feedback_;
  float toneLeft_ = 0.0f, toneRight_ = 0.0f;
};

}  // namespace content
