#pragma once
#include <array>

namespace engine {

// Keeps a windowed game from spinning: it says when the next frame may start.
//
// With vertical sync on and honoured, the swap itself waits for the display and the
// pacer only holds the rate under kMostFramesPerSecond. Whether the display really
// waits is watched, not assumed (a driver may ignore the request, a virtual display
// has no refresh to wait for): while most recent frames come quicker than the sync
// asked for, or when the driver refused it, the pacer waits instead, for every
// n-th refresh. Without vertical sync it paces at the display's refresh, or at a
// lower target the game set. An unknown refresh counts as kAssumedRefreshRate.
class FramePacer {
 public:
  static constexpr int kMostFramesPerSecond = 300;
  static constexpr int kAssumedRefreshRate = 60;  // hertz

  struct Display {
    int refreshRate = 0;       // hertz; 0 when the display does not say
    int vSyncCount = 0;        // refreshes a frame should last as the game asks; 0: no sync
    int swapInterval = 0;      // what the driver accepted of that request; 0: none
    int targetFrameRate = -1;  // frames a second the game asks for; -1: none
  };

  // The display's set-up; a change starts the watch of the swaps afresh.
  void setDisplay(const Display& display);

  // A frame's swap returned at `now` (seconds on a steady clock). Returns when the
  // next frame may start: `now` or later, one shortest frame after the previous
  // start, without catching up on frames that came late.
  double frameEnded(double now);

  // The shortest time a frame may take now, seconds.
  double shortestFrame() const;
  // The swaps were seen waiting for the display as vertical sync asked.
  bool displayPaces() const { return displayPaces_; }

 private:
  static constexpr int kWatchedFrames = 30;

  double syncedFrame() const;  // seconds a frame lasts under the sync asked for
  void watch(double frameSeconds);

  Display display_;
  bool displayPaces_ = false;
  std::array<bool, kWatchedFrames> quick_{};  // recent frames shorter than the sync asks
  int watched_ = 0;
  int next_ = 0;
  double lastStart_ = -1.0;
};

}  // namespace engine
