/*
 * Checks the frame statistics: the summary worked out from a list of records, and the static store
 * that records go into as frames are shown. A record holds the frame's interval and work time in
 * seconds, its draw calls and its render scale. The store is shared by the whole process, so its
 * test resets it first and last.
 */
#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameRecord;
using engine::FrameStats;

TEST(FrameStats, SummaryOfARunOfFrames) {
  // 198 frames of 16 ms, one of 50 ms and one of 100 ms: the two slowest are the 1%.
  std::vector<FrameRecord> frames(198, FrameRecord{0.016, 0.010, 80, 1.f});
  // The slow frame sits in the middle of the list, so the slowest frames have to be found by their
  // times and not by position.
  frames.insert(frames.begin() + 50, FrameRecord{0.050, 0.045, 120, 1.f});
  frames.push_back(FrameRecord{0.100, 0.090, 90, 0.75f});
  const engine::FrameSummary s = engine::summarizeFrames(frames);
  EXPECT_EQ(s.frames, 200);
  EXPECT_NEAR(s.medianMs, 16.0, 1e-9);
  EXPECT_NEAR(s.medianWorkMs, 10.0, 1e-9);
  EXPECT_NEAR(s.worstMs, 100.0, 1e-9);
  // The slowest 1% of 200 frames is 2, which took 0.150 s together: about 13.3 frames a second.
  EXPECT_NEAR(s.lowFps, 2.0 / 0.150, 1e-9);
  EXPECT_NEAR(s.fps, 200.0 / (198 * 0.016 + 0.150), 1e-9);
  EXPECT_EQ(s.drawCalls, 80);
  EXPECT_EQ(s.renderScale, 0.75f);
  // No frames: nothing, and no division by nothing.
  const engine::FrameSummary none = engine::summarizeFrames({});
  EXPECT_EQ(none.frames, 0);
  EXPECT_EQ(none.fps, 0.0);
}

TEST(FrameStats, KeepsTheLatestFramesInOrder) {
  FrameStats::reset();
  // Each interval is the frame's own number, so the values show which frames were kept: the first
  // ten are pushed out and the oldest left is 10.
  for (size_t i = 0; i < FrameStats::kKept + 10; ++i)
    FrameStats::frameShown({static_cast<double>(i), 0.0, 0, 1.f});
  EXPECT_EQ(FrameStats::framesShown(), FrameStats::kKept + 10);
  const auto latest = FrameStats::latest(3);
  ASSERT_EQ(latest.size(), 3u);
  EXPECT_EQ(latest[0].interval, FrameStats::kKept + 7.0);
  EXPECT_EQ(latest[2].interval, FrameStats::kKept + 9.0);
  EXPECT_EQ(FrameStats::latest().size(), FrameStats::kKept);
  EXPECT_EQ(FrameStats::latest().front().interval, 10.0);
  // Every frame, when asked for, from then on.
  FrameStats::keepEveryFrame(true);
  for (int i = 0; i < 500; ++i) FrameStats::frameShown({1.0, 0.0, 0, 1.f});
  // Only the 500 frames since the switch are here, none of the earlier ones.
  EXPECT_EQ(FrameStats::everyFrame().size(), 500u);
  FrameStats::reset();
  EXPECT_TRUE(FrameStats::everyFrame().empty());
  EXPECT_TRUE(FrameStats::latest().empty());
}

}  // namespace
