#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/FieldWatch.h"
#include "engine/core/FrameLoop.h"

namespace app {

// Writes a "sample" line with every watched entry each `every` unscaled seconds;
// with `frameStats`, a windowed run's sample also carries "frames": the frame rate,
// frame times, draw calls and render scale of the frames shown since the one before.
class TraceSampler : public engine::EngineSystem {
 public:
  TraceSampler(std::vector<engine::WatchEntry> entries, double every, bool frameStats = false);
  void endFrame() override;

 private:
  std::vector<engine::WatchEntry> entries_;
  double every_;
  bool frameStats_;
  double next_ = 0.0;
  uint64_t framesAtLastSample_ = 0;
};

}  // namespace app
