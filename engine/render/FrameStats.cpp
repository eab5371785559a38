/*
 * Records shown frames in a ring of the latest kKept, and also in a full list while
 * keepEveryFrame() is on, and reduces a run of them to summary figures. frameShown() feeds both
 * stores; latest() picks the one to read and returns frames oldest first, the order
 * summarizeFrames() relies on for the latest render scale. The stores are static and used without
 * a lock.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>

namespace engine {

void FrameStats::frameShown(const FrameRecord& frame) {
  ++shown_;
  if (ring_.size() < kKept) {
    ring_.push_back(frame);
  } else {
    ring_[next_] = frame;
    next_ = (next_ + 1) % kKept;
  }
  if (keepEvery_) every_.push_back(frame);
}

std::vector<FrameRecord> FrameStats::latest(size_t frames) {
  if (keepEvery_) {
    const size_t n = std::min(frames, every_.size());
    return {every_.end() - static_cast<std::ptrdiff_t>(n), every_.end()};
  }
  std::vector<FrameRecord> ordered;
  ordered.reserve(ring_.size());
  // Once the ring is full, next_ is the oldest frame, so reading starts there; while it fills,
  // next_ is still 0.
  for (size_t i = 0; i < ring_.size(); ++i) ordered.push_back(ring_[(next_ + i) % ring_.size()]);
  const size_t n = std::min(frames, ordered.size());
  return {ordered.end() - static_cast<std::ptrdiff_t>(n), ordered.end()};
}

void FrameStats::keepEveryFrame(bool on) {
  keepEvery_ = on;
  if (!on) every_.clear();
}

void FrameStats::reset() {
  ring_.clear();
  next_ = 0;
  shown_ = 0;
  keepEvery_ = false;
  every_.clear();
  passTimes_.clear();
}

FrameSummary summarizeFrames(const std::vector<FrameRecord>& frames) {
  FrameSummary s;
  s.frames = static_cast<int>(frames.size());
  if (frames.empty()) return s;
  std::vector<double> intervals, work;
  std::vector<int> draws;
  double total = 0.0;
  for (const FrameRecord& f : frames) {
    intervals.push_back(f.interval);
    work.push_back(f.work);
    draws.push_back(f.drawCalls);
    total += f.interval;
  }
  const auto median = [](auto& v) {
    // This reorders v, and an even count yields the upper middle: 1, 2, 3, 4 gives 3.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  s.fps = total > 0.0 ? frames.size() / total : 0.0;
  s.medianMs = median(intervals) * 1e3;
  s.medianWorkMs = median(work) * 1e3;
  s.drawCalls = median(draws);
  s.worstMs = *std::max_element(intervals.begin(), intervals.end()) * 1e3;
  // The slowest 1% (at least one frame), as a frame rate.
  std::sort(intervals.begin(), intervals.end(), std::greater<>());
  // 250 frames average the slowest 2, and anything under 200 just one; intervals of 0.05 and 0.03
  // s give 2 / 0.08 = 25.
  const size_t slowest = std::max<size_t>(1, intervals.size() / 100);
  double slowTotal = 0.0;
  for (size_t i = 0; i < slowest; ++i) slowTotal += intervals[i];
  s.lowFps = slowTotal > 0.0 ? slowest / slowTotal : 0.0;
  s.renderScale = frames.back().renderScale;
  return s;
}

}  // namespace engine
