#include "content/road/SegmentCatalog.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/road/SegmentLayout.h"
#include "game/world/RoadPath.h"

namespace {

using game::RoadPath;

constexpr float kTopSpeed = 295.f / 3.6f;  // m/s
constexpr float kEye = 1.1f;               // metres, a driver's eye above the road
constexpr float kLightBar = 1.5f;          // metres, a police car's roof bar
constexpr float kSeenFor = 2.75f;          // seconds at top speed it must be in sight

// The road's height `s` metres along `piece` and, for s < 0, along the piece before it.
float heightAlong(const RoadPath& before, const RoadPath& piece, float s) {
  return s >= 0.f ? piece.heightAt(s) : before.heightAt(before.length() + s);
}

// Whether a driver `d` metres before the point `at` sees a light bar standing there.
bool inSight(const RoadPath& before, const RoadPath& piece, float at, float d) {
  const float from = heightAlong(before, piece, at - d) + kEye;
  const float to = heightAlong(before, piece, at) + kLightBar;
  for (float k = 0.5f; k < d; k += 0.5f) {
    const float line = from + (to - from) * (k / d);
    if (heightAlong(before, piece, at - d + k) > line) return false;
  }
  return true;
}

// Over a crest or out of a dip, whichever piece came before, a roadblock is in a
// driver's sight long enough to pick the open lane at top speed.
TEST(SegmentCatalogTest, ARoadblockIsInSightLongEnoughAtTopSpeed) {
  std::vector<const RoadPath*> before;
  for (int type = 0; type < content::kRoadSegmentTypes; ++type)
    before.push_back(&content::roadSegmentPath(type));
  before.push_back(&content::startPiecePath(0));
  for (int type = 0; type < content::kRoadSegmentTypes; ++type) {
    const content::SegmentLayout& layout = content::roadSegmentLayout(type);
    ASSERT_EQ(layout.roadblockPoints.size(), 1u) << "one roadblock point per segment";
    const float at = layout.roadblockPoints.front().along;
    for (size_t b = 0; b < before.size(); ++b)
      for (float d = 1.f; d <= kSeenFor * kTopSpeed; d += 1.f)
        ASSERT_TRUE(inSight(*before[b], content::roadSegmentPath(type), at, d))
            << "segment " << type << " after piece " << b << ": hidden from " << d << " m";
  }
}

// The same sight line hides a roadblock standing just past a crest's top.
TEST(SegmentCatalogTest, TheSightLineSeesTheCrestHideWhatLiesBeyondIt) {
  const RoadPath flat({RoadPath::Piece{240.f, 0.f}}, 0.f);
  const RoadPath crest({RoadPath::Piece{240.f, 0.f}}, 3.f);
  EXPECT_TRUE(inSight(flat, crest, 120.f, 200.f));   // at the top, seen from the climb
  EXPECT_FALSE(inSight(flat, crest, 180.f, 200.f));  // beyond it
}

}  // namespace
