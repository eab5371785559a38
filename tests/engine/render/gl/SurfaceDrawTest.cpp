#include "engine/render/gl/SurfaceDraw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::gl::LitVariant;

TEST(SurfaceDrawWarmUp, EveryProgramADrawCanAskForIsWarmedOnceTheHighwaysFirst) {
  const auto list = engine::gl::surfaceProgramsToWarm();
  const auto position = [&](bool lit, const LitVariant& v) {
    return std::find(list.begin(), list.end(), std::make_pair(lit, v)) - list.begin();
  };
  // Each appears once.
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(position(list[i].first, list[i].second), static_cast<std::ptrdiff_t>(i)) << i;
  // Whatever the counts a batch meets, its program is in the list.
  for (int lights = 0; lights <= engine::gl::kMaxLights; ++lights)
    for (int projectors = 0; projectors <= engine::gl::kMaxProjectors; ++projectors)
      for (int shadowMode = 0; shadowMode < 3; ++shadowMode)
        for (int textures = 0; textures < 4; ++textures) {
          LitVariant v;
          v.shadowMode = shadowMode;
          v.mainTex = (textures & 1) != 0;
          v.emissionMap = (textures & 2) != 0;
          v.lights = engine::gl::slotsFor(lights);
          v.projectors = engine::gl::slotsFor(projectors);
          EXPECT_LT(position(true, v), static_cast<std::ptrdiff_t>(list.size()))
              << lights << " lights, " << projectors << " projectors";
        }
  LitVariant unlit;
  EXPECT_LT(position(false, unlit), 2);
  // A night drive's programs come first: the fill light with or without the dashboard's,
  // the headlights or none, soft shadows or none; textured ones last.
  for (int lights : {1, 2})
    for (int projectors : {0, 2})
      for (int shadowMode : {0, 2}) {
        LitVariant v;
        v.lights = lights;
        v.projectors = projectors;
        v.shadowMode = shadowMode;
        EXPECT_LT(position(true, v), 12) << lights << " " << projectors << " " << shadowMode;
      }
  EXPECT_TRUE(list.back().second.mainTex || list.back().second.emissionMap);
}

TEST(SurfaceDrawWarmUp, SlotCountsRoundUpToAFewPrograms) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4},  {4, 4},
                                       {5, 8}, {8, 8}, {9, 8}, {100, 8}};
  for (const auto& [count, slots] : cases) EXPECT_EQ(engine::gl::slotsFor(count), slots) << count;
}

}  // namespace
