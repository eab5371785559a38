#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

// Frames a second the pacer lets through over `seconds`, after a second in which it
// may still be watching the swaps, when each frame's own work (with its swap) takes
// `frameWork` seconds on a virtual clock.
double paced(FramePacer& pacer, double frameWork, double seconds = 10.0) {
  double start = pacer.frameEnded(0.0);
  const double warm = start + 1.0;
  while (start < warm) start = pacer.frameEnded(start + frameWork);
  int frames = 0;
  const double first = start;
  while (start - first < seconds) {
    start = pacer.frameEnded(start + frameWork);
    ++frames;
  }
  return frames / (start - first);
}

TEST(FramePacerTest, FramesArePacedToTheDisplayAndNeverAbove300ASecond) {
  struct Case {
    const char* what;
    FramePacer::Display display;
    double frameWork;  // seconds of a frame's own work and swap
    double fps;
  };
  const Case cases[] = {
      {"no sync: the refresh", {144, 0, 0, -1}, 0.001, 144.0},
      {"no sync on an unknown display: 60", {0, 0, 0, -1}, 0.001, 60.0},
      {"no sync on a 360 Hz display: 300", {360, 0, 0, -1}, 0.0001, 300.0},
      {"no sync, a target of 30", {60, 0, 0, 30}, 0.001, 30.0},
      {"no sync, a target above the refresh: the refresh", {60, 0, 0, 1000}, 0.001, 60.0},
      {"a sync the driver refused: the refresh", {75, 1, 0, -1}, 0.001, 75.0},
      {"a sync of every second refresh, refused", {60, 2, 0, -1}, 0.001, 30.0},
      {"a sync accepted and ignored: the refresh", {60, 1, 1, -1}, 0.001, 60.0},
      {"a sync the display holds: the display's own pace", {60, 1, 1, -1}, 1.0 / 60.0, 60.0},
      {"a slow machine is not held back", {60, 0, 0, -1}, 0.05, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer;
    pacer.setDisplay(c.display);
    EXPECT_NEAR(paced(pacer, c.frameWork), c.fps, 0.01 * c.fps);
  }
}

TEST(FramePacerTest, ASyncIsTrustedOnlyOnceTheSwapsAreSeenWaitingForTheDisplay) {
  FramePacer pacer;
  pacer.setDisplay({60, 1, 1, -1});
  EXPECT_FALSE(pacer.displayPaces());
  EXPECT_NEAR(pacer.shortestFrame(), 1.0 / 300.0, 1e-9);  // watching, at the highest rate
  paced(pacer, 1.0 / 60.0, 1.0);                          // the swaps wait a refresh each
  EXPECT_TRUE(pacer.displayPaces());
  EXPECT_NEAR(pacer.shortestFrame(), 1.0 / 300.0, 1e-9);
  // The driver stops waiting (a display change, a compositor): the pacer takes over.
  EXPECT_NEAR(paced(pacer, 0.0005, 10.0), 60.0, 0.6);
  EXPECT_FALSE(pacer.displayPaces());
  // A new set-up is watched afresh.
  pacer.setDisplay({120, 1, 1, -1});
  paced(pacer, 1.0 / 120.0, 1.0);
  EXPECT_TRUE(pacer.displayPaces());
}

TEST(FramePacerTest, ALateFrameStartsTheNextAtOnceWithoutCatchingUp) {
  FramePacer pacer;
  pacer.setDisplay({60, 0, 0, -1});
  const double a = pacer.frameEnded(0.0);
  const double b = pacer.frameEnded(a + 0.001);
  EXPECT_NEAR(b - a, 1.0 / 60.0, 1e-9);
  const double late = b + 0.2;  // a frame that took 200 ms
  const double c = pacer.frameEnded(late);
  EXPECT_DOUBLE_EQ(c, late);
  const double d = pacer.frameEnded(c + 0.001);
  EXPECT_NEAR(d - c, 1.0 / 60.0, 1e-9);  // no burst of quick frames to make up
}

}  // namespace
