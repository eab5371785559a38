#pragma once
#include <vector>

#include "engine/core/FieldWatch.h"
#include "engine/core/FrameLoop.h"

namespace app {

// Writes a "sample" line with every watched entry each `every` unscaled seconds.
class TraceSampler : public engine::EngineSystem {
 public:
  TraceSampler(std::vector<engine::WatchEntry> entries, double every);
  void endFrame() override;

 private:
  std::vector<engine::WatchEntry> entries_;
  double every_;
  double next_ = 0.0;
};

}  // namespace app
