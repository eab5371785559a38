#pragma once
#include <array>
#include <vector>

namespace content {

// A stereo hall reverb from parallel damped comb filters and series all-pass
// filters. Returns the wet signal only; the caller mixes it in.
class Reverb {
 public:
  // roomSize 0..1 (longer tail), damping 0..1 (darker tail)
  Reverb(double sampleRate, float roomSize, float damping);

  void process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  static constexpr int kCombs = 8;
  static constexpr int kAllPasses = 4;
  std::array<Comb, kCombs> combsLeft_, combsRight_;
  std::array<AllPass, kAllPasses> allPassLeft_, allPassRight_;
  float feedback_;
  float damping_;
};

}  // namespace content
