#pragma once
#include <vector>

namespace content {

// The drum machine's sounds, each made once per song and stamped in at every hit.
struct DrumKit {
  std::vector<float> kick, snare, closedHat, openHat, crash;

  // kickHz: body of the kick; snareHz: the snare's tone (both Hz)
  static DrumKit make(int sampleRate, double kickHz, double snareHz);
};

}  // namespace content
