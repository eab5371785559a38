#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One shown frame as the window's loop saw it.
struct FrameRecord {
  double interval = 0.0;  // seconds since the previous frame began
  double work = 0.0;      // seconds of the loop and the driver, the display's wait left out
  int drawCalls = 0;
  float renderScale = 1.f;
};

// The figures of a run of frames: what the overlay, the trace and the benchmark show.
struct FrameSummary {
  int frames = 0;
  double fps = 0.0;           // frames over their summed intervals
  double medianMs = 0.0;      // the median interval
  double lowFps = 0.0;        // 1% low: the frame rate of the slowest 1% of intervals
  double worstMs = 0.0;       // the longest interval
  double medianWorkMs = 0.0;  // the median work
  int drawCalls = 0;          // the median draw calls
  float renderScale = 1.f;    // the latest frame's
};

// The frames a windowed run has shown, newest last: the latest kKept always, every one
// when asked (the benchmark).
class FrameStats {
 public:
  static constexpr size_t kKept = 240;

  static void frameShown(const FrameRecord& frame);
  // The latest `frames` (at most kKept, or all when every frame is kept).
  static std::vector<FrameRecord> latest(size_t frames = kKept);
  // Frames shown since the last reset.
  static uint64_t framesShown() { return shown_; }
  static void keepEveryFrame(bool on);
  static const std::vector<FrameRecord>& everyFrame() { return every_; }

  // The renderer's milliseconds per pass, averaged over the frames it timed.
  static void setPassTimes(std::vector<std::pair<std::string, double>> perPass) {
    passTimes_ = std::move(perPass);
  }
  static const std::vector<std::pair<std::string, double>>& passTimes() { return passTimes_; }

  static void reset();

 private:
  static inline std::vector<FrameRecord> ring_;
  static inline size_t next_ = 0;
  static inline uint64_t shown_ = 0;
  static inline bool keepEvery_ = false;
  static inline std::vector<FrameRecord> every_;
  static inline std::vector<std::pair<std::string, double>> passTimes_;
};

FrameSummary summarizeFrames(const std::vector<FrameRecord>& frames);

}  // namespace engine
