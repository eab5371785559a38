#include "game/world/PropSpawn.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// A template whose copy is named after it, so a test can tell which one was picked.
Template named(const std::string& name) {
  return Template{name, [name](Scene& s) -> GameObject& { return s.createObject(name); }};
}

class PropSpawnTest : public testing_support::EngineFixture {
 protected:
  // A segment with one prop point carrying a visible marker mesh.
  PropSpawn& makePoint(int propCount, const Vec3& euler = Vec3(0.f)) {
    BuildScope build(scene());
    segment = &scene().createObject("Segment");
    segment->transform().setPosition({40.f, 2.f, -15.f});
    GameObject& point = scene().createObject("PropSpawnLeft", &segment->transform());
    point.transform().setLocalPosition({3.f, 0.f, 8.f});
    point.transform().setEulerAngles(euler);
    point.addComponent<MeshFilter>()->sharedMesh = Mesh::create("marker");
    marker = point.addComponent<MeshRenderer>();
    spawn = point.addComponent<PropSpawn>();
    for (int i = 0; i < propCount; ++i) spawn->Props.push_back(named("Palm" + std::to_string(i)));
    return *spawn;
  }
  int countNamed(const std::string& prefix) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name().rfind(prefix, 0) == 0 && !o->destroyPending()) ++n;
    return n;
  }

  GameObject* segment = nullptr;
  MeshRenderer* marker = nullptr;
  PropSpawn* spawn = nullptr;
};

TEST_F(PropSpawnTest, TheShowRollDecidesWhetherAPropAppearsAndANoLeavesNothing) {
  struct Case {
    int spawnChance;
    double roll;  // the show roll as drawn, before rounding
    bool shows;
  };
  const Case cases[] = {
      {0, 100.0, true},     // a chance of 0 still shows at exactly 100
      {0, 100.6, false},    // 101 never shows
      {0, 99.0, false},     //
      {100, 100.6, false},  // not even at full chance
      {100, 0.6, true},     // 1 lies between 0 and 100
      {30, 69.6, true},     // 70: the lowest showing roll at 30
      {30, 69.4, false},    // 69
      {30, 100.4, true},    // 100 (rounded)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chance " + std::to_string(c.spawnChance) + " roll " + std::to_string(c.roll));
    scene().destroyAll();
    makePoint(1).spawnChance = c.spawnChance;
    Ref<GameObject> point(&spawn->gameObject());
    Random::queue({c.roll});
    frames(1);
    EXPECT_EQ(countNamed("Palm"), c.shows ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(point), c.shows) << "a point that shows nothing goes";
  }
}

TEST_F(PropSpawnTest, TheEqualShareRollPicksTheProp) {
  struct Case {
    double roll;
    int type;
  };
  // Three props: shares of 333, the boundaries go to the later one, 1000 to none
  // (the pick stays at 0).
  const Case cases[] = {{1.0, 0},   {332.0, 0}, {333.0, 1}, {665.0, 1},
                        {666.0, 2}, {999.0, 2}, {1000.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("roll " + std::to_string(c.roll));
    scene().destroyAll();
    makePoint(3);
    Random::queue({100.0, c.roll});
    frames(1);
    EXPECT_EQ(spawn->PropType, c.type);
    EXPECT_EQ(spawn->RangePart, 333);
    ASSERT_TRUE(spawn->ChildProp);
    EXPECT_EQ(spawn->ChildProp->name(), "Palm" + std::to_string(c.type));
  }
}

TEST_F(PropSpawnTest, ThePropIsTurnedTiltedAndSizedByItsRollsAndGoesWithTheSegment) {
  PropSpawn& s = makePoint(2, Vec3(10.f, 20.f, 30.f));
  s.RotationUnit = 15;
  s.SideRotate = 10;
  s.ScaleRandom = 20;
  // show, pick (the second prop), 3 turn steps, tilts -20 and 50, then size 40.
  Random::queue({100.0, 700.0, 3.0, 50.0, -20.0, 40.0});
  frames(1);
  EXPECT_FALSE(marker->enabled()) << "the marker is hidden";
  ASSERT_TRUE(s.ChildProp);
  const Transform& prop = s.ChildProp->transform();
  EXPECT_EQ(prop.parent(), &s.transform());
  EXPECT_NEAR(glm::distance(prop.position(), s.transform().position()), 0.f, 1e-4f);
  EXPECT_EQ(s.RandomRoll, 3);
  EXPECT_EQ(s.RandomRollBeta, 50);
  EXPECT_EQ(s.RandomRollGamma, 40) << "the last roll is the size's";
  // x: 10 + (-20 / 100) * 10, y: 20 + (50 / 100) * 10, z: 30 + 15 * 3.
  const Quat expected = QuatMath::Euler(8.f, 25.f, 75.f);
  EXPECT_GT(std::fabs(glm::dot(prop.rotation(), expected)), 0.9999f);
  const Vec3 scale = prop.localScale();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(scale[axis], 1.08f, 1e-5f);

  Ref<GameObject> child = s.ChildProp;
  Destroy(segment);
  frames(1);
  EXPECT_FALSE(child);
}

TEST_F(PropSpawnTest, APointWithoutPropsIsASceneFault) {
  makePoint(0);
  frames(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("PropSpawnLeft"), std::string::npos);
}

}  // namespace
