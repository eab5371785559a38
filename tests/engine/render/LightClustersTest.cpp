/*
 * Checks how LightClusters::split divides instances into groups so that fewer lights reach each
 * one. The tests pass it boxes and a callback counting the lights that reach a box, and get back
 * groups of indices into that box list. One helper proves the groups cover the instances exactly
 * once; another rebuilds a group's box so the same callback can count its lights again.
 */
#include "engine/render/LightClusters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/LightReach.h"

namespace {

using engine::Bounds;
using engine::LightClusters;
using engine::LightReach;
using engine::Vec3;

// Rail posts every 4 m along 400 m of road, on both sides.
std::vector<Bounds> railPosts() {
  std::vector<Bounds> posts;
  for (float side : {-1.f, 1.f})
    for (float z = 0.f; z < 400.f; z += 4.f)
      posts.push_back(Bounds{Vec3(side * 6.f, 0.35f, z), Vec3(0.05f, 0.35f, 0.05f)});
  return posts;
}

// Lamps every 50 m, each lighting 12 m around it, and optionally a moon over all.
LightClusters::LightCount lamps(bool withMoon) {
  return [withMoon](const Bounds& b) {
    int n = withMoon && LightReach::all().reaches(b) ? 1 : 0;
    for (float z = 0.f; z < 400.f; z += 50.f)
      n += LightReach::ball(Vec3(5.f, 10.f, z), 12.f).reaches(b) ? 1 : 0;
    return n;
  };
}

// Tallies how often an index turns up: one left out stays at 0 and one in two groups reaches 2, so
// both fail. An index past the end makes at() throw.
void expectEachInstanceOnce(const std::vector<std::vector<size_t>>& groups, size_t instances) {
  std::vector<int> seen(instances, 0);
  for (const auto& g : groups) {
    EXPECT_FALSE(g.empty());
    for (size_t i : g) ++seen.at(i);
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

// Needs at least one member, as the box starts from the first.
Bounds around(const std::vector<Bounds>& all, const std::vector<size_t>& members) {
  Bounds b = all[members.front()];
  for (size_t i : members) b.encapsulate(all[i]);
  return b;
}

TEST(LightClustersTest, PostsAlongALitRoadAreDrawnInGroupsNearFewerLamps) {
  const auto posts = railPosts();
  const auto count = lamps(true);
  Bounds road = posts.front();
  for (const Bounds& p : posts) road.encapsulate(p);
  ASSERT_EQ(count(road), 9);  // the moon and eight lamps

  const auto groups = LightClusters::split(posts, count, 8, 3);
  ASSERT_GT(groups.size(), 1u);
  EXPECT_LE(groups.size(), 8u);
  expectEachInstanceOnce(groups, posts.size());
  for (const auto& g : groups) {
    // Each group is a stretch of road, reached by the moon and at most two lamps.
    EXPECT_LE(count(around(posts, g)), 3);
  }
}

TEST(LightClustersTest, StopsWhereASplitBuysNothingOrTheBudgetEnds) {
  const auto posts = railPosts();
  // A fewLights of 9 equals the whole road's count, so the limit is inclusive.
  const struct {
    const char* what;
    LightClusters::LightCount count;
    size_t maxGroups;
    int fewLights;
    size_t expectedGroups;
  } cases[] = {
      {"only the moon: every half keeps it", [](const Bounds&) { return 1; }, 8, 0, 1},
      {"few enough lights already", lamps(true), 8, 9, 1},
      {"a budget of one draw", lamps(true), 1, 0, 1},
      {"a budget of three draws", lamps(true), 3, 0, 3},
  };
  for (const auto& c : cases) {
    const auto groups = LightClusters::split(posts, c.count, c.maxGroups, c.fewLights);
    EXPECT_EQ(groups.size(), c.expectedGroups) << c.what;
    expectEachInstanceOnce(groups, posts.size());
  }
}

TEST(LightClustersTest, ASingleInstanceOrNoneIsLeftAsItIs) {
  const auto count = lamps(false);
  EXPECT_TRUE(LightClusters::split({}, count, 8, 0).empty());
  // The box top is 9 m below the lamp at z = 0, so its count of 1 exceeds the limit of 0, yet one
  // instance can't be divided.
  const auto one = LightClusters::split({Bounds{Vec3(5.f, 0.f, 0.f), Vec3(1.f)}}, count, 8, 0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], std::vector<size_t>{0});
}

}  // namespace
