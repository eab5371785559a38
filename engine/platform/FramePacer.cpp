#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

void FramePacer::setDisplay(const Display& display) {
  const bool same = display.refreshRate == display_.refreshRate &&
                    display.vSyncCount == display_.vSyncCount &&
                    display.swapInterval == display_.swapInterval &&
                    display.targetFrameRate == display_.targetFrameRate;
  if (same) return;
  display_ = display;
  // Only a sync the driver took can wait for the display; until frames show it does,
  // it is not counted on.
  displayPaces_ = false;
  watched_ = 0;
  next_ = 0;
  quick_.fill(false);
}

double FramePacer::syncedFrame() const {
  const int refresh = display_.refreshRate > 0 ? display_.refreshRate : kAssumedRefreshRate;
  return std::max(1, display_.vSyncCount) / static_cast<double>(refresh);
}

double FramePacer::shortestFrame() const {
  const double fastest = 1.0 / kMostFramesPerSecond;
  if (display_.vSyncCount > 0) {
    if (displayPaces_ || (display_.swapInterval > 0 && watched_ < kWatchedFrames))
      return fastest;  // the display waits (or has yet to show that it does not)
    return std::max(fastest, syncedFrame());
  }
  double frame = syncedFrame();
  if (display_.targetFrameRate > 0) frame = std::max(frame, 1.0 / display_.targetFrameRate);
  return std::max(fastest, frame);
}

void FramePacer::watch(double frameSeconds) {
  // A frame clearly quicker than the sync allows was not held by the display.
  quick_[next_] = frameSeconds < 0.75 * syncedFrame();
  next_ = (next_ + 1) % kWatchedFrames;
  watched_ = std::min(watched_ + 1, kWatchedFrames);
  if (watched_ < kWatchedFrames) return;
  const auto quick = std::count(quick_.begin(), quick_.end(), true);
  displayPaces_ = quick * 2 < kWatchedFrames;
}

double FramePacer::frameEnded(double now) {
  if (lastStart_ < 0.0) lastStart_ = now;
  // Watched only while the pacer itself does not hold the frames back: its own
  // waits would look like the display's.
  if (display_.vSyncCount > 0 && display_.swapInterval > 0 &&
      (displayPaces_ || watched_ < kWatchedFrames))
    watch(now - lastStart_);
  const double start = std::max(now, lastStart_ + shortestFrame());
  lastStart_ = start;
  return start;
}

}  // namespace engine
