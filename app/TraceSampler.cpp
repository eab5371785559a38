#include "app/TraceSampler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/FrameStats.h"

namespace app {

TraceSampler::TraceSampler(std::vector<engine::WatchEntry> entries, double every, bool frameStats)
    : entries_(std::move(entries)), every_(every), frameStats_(frameStats) {}

void TraceSampler::endFrame() {
  if ((entries_.empty() && !frameStats_) || !engine::Trace::enabled()) return;
  const double now = engine::Time::realtimeExact();
  if (now + 1e-9 < next_) return;
  // The next multiple of the period after now, found at once: a long frame or a tiny
  // period never loops here.
  next_ = (std::floor((now + 1e-9) / every_) + 1.0) * every_;
  nlohmann::json line = {{"type", "sample"}};
  for (const auto& e : entries_) line[e.text] = engine::FieldWatch::sample(e);
  // Only a window shows frames; a headless trace stays the same from run to run.
  const uint64_t shown = engine::FrameStats::framesShown();
  if (frameStats_ && shown > framesAtLastSample_) {
    const engine::FrameSummary f =
        engine::summarizeFrames(engine::FrameStats::latest(shown - framesAtLastSample_));
    line["frames"] = {{"count", f.frames},         {"fps", f.fps},
                      {"median_ms", f.medianMs},   {"low_fps", f.lowFps},
                      {"worst_ms", f.worstMs},     {"work_ms", f.medianWorkMs},
                      {"draw_calls", f.drawCalls}, {"render_scale", f.renderScale}};
    framesAtLastSample_ = shown;
  }
  if (line.size() == 1) return;
  engine::Trace::write(std::move(line));
}

}  // namespace app
