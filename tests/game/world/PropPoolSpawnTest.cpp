#include "game/world/PropPoolSpawn.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/world/ObjectPooling.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// A pooled palm at twice the unit size, as a template may make it.
Template palm(const std::string& tag) {
  return Template{tag, [tag](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject(tag);
                    o.transform().setLocalScale(Vec3(2.f));
                    return o;
                  }};
}

class PropPoolSpawnTest : public testing_support::EngineFixture {
 protected:
  void makeScene(int poolSize, std::string_view state = states::kInMenu) {
    {
      BuildScope build(scene());
      controller = scene().createObject("GameController").addComponent<GameController>();
      controller->setEnabled(false);  // held still: the test sets the state
      pool = scene().createObject("ObjectPooler").addComponent<ObjectPooling>();
      pool->pools = {{"PalmTall", palm("PalmTall"), poolSize},
                     {"PalmShort", palm("PalmShort"), poolSize}};
      segment = &scene().createObject("Segment");
      segment->transform().setPosition({0.f, 0.f, 100.f});
      segment->transform().setEulerAngles({-90.f, 40.f, -90.f});
    }
    controller->MainGameState = std::string(state);  // after its awake
    frames(1);                                       // the pool fills
  }
  PropPoolSpawn& addPoint(const Vec3& local) {
    BuildScope build(scene());
    GameObject& point = scene().createObject("PropPoolSpawnRight", &segment->transform());
    point.transform().setLocalPosition(local);
    auto* s = point.addComponent<PropPoolSpawn>();
    s->Props = {"PalmTall", "PalmShort"};
    return *s;
  }

  // The pooled prop standing at `at`: the point that placed it has destroyed itself
  // by then, so the prop is looked for where the point stood.
  GameObject* propAt(const Vec3& at) {
    for (const auto& o : scene().objects())
      if (o->activeInHierarchy() && (o->name() == "PalmTall" || o->name() == "PalmShort") &&
          glm::distance(o->transform().position(), at) < 1e-4f)
        return o.get();
    return nullptr;
  }

  GameController* controller = nullptr;
  ObjectPooling* pool = nullptr;
  GameObject* segment = nullptr;
};

TEST_F(PropPoolSpawnTest, AnswersNextFrameInTheMenuAndThreeSecondsLaterInPlay) {
  struct Case {
    std::string_view state;
    int framesBeforeProp;  // at 60 frames a second, after the start frame
  };
  const Case cases[] = {{states::kInMenu, 1}, {states::kIntroAnim, 1}, {states::kPlaying, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state));
    scene().destroyAll();
    makeScene(2, c.state);
    PropPoolSpawn& s = addPoint({12.f, 20.f, 0.f});
    Ref<GameObject> point(&s.gameObject());
    frames(1);  // start
    EXPECT_EQ(pool->handOuts(), 0);
    frames(c.framesBeforeProp - 1);
    EXPECT_EQ(pool->handOuts(), 0) << "not yet";
    EXPECT_TRUE(point);
    frames(2);
    EXPECT_EQ(pool->handOuts(), 1);
    EXPECT_FALSE(point) << "the point removes itself once its prop stands";
  }
}

TEST_F(PropPoolSpawnTest, ANoLeavesThePointSwitchedOffAndAsksNothing) {
  makeScene(2);
  PropPoolSpawn& s = addPoint({12.f, 20.f, 0.f});
  s.spawnChance = 0;
  Ref<GameObject> point(&s.gameObject());
  Random::queue({101.0});
  frames(5);
  ASSERT_TRUE(point);
  EXPECT_FALSE(point->activeSelf());
  EXPECT_EQ(pool->handOuts(), 0);
}

TEST_F(PropPoolSpawnTest, ThePropStandsAtThePointTurnedAboutTheWorldAxesNotTheSegment) {
  makeScene(2);
  PropPoolSpawn& s = addPoint({12.f, 20.f, 0.f});
  s.RotationUnit = 15;
  s.SideRotate = 10;
  s.ScaleRandom = 20;
  const Vec3 at = s.transform().position();
  // show, pick (the second tag), 2 turn steps, tilts 30 and -40, size -50.
  Random::queue({100.0, 600.0, 2.0, -40.0, 30.0, -50.0});
  frames(2);
  GameObject* placed = propAt(at);
  ASSERT_TRUE(placed) << "no prop at the point";
  const Transform& prop = placed->transform();
  EXPECT_EQ(placed->name(), "PalmShort");
  EXPECT_FALSE(prop.isChildOf(segment->transform())) << "the pool keeps it";
  // x: -90 + 30 / 100 * 10, y: -40 / 100 * 10, z: 15 * 2; the segment's turn plays no part.
  EXPECT_GT(std::fabs(glm::dot(prop.rotation(), QuatMath::Euler(-87.f, -4.f, 30.f))), 0.9999f);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(prop.localScale()[axis], 2.f - 0.1f, 1e-5f);
}

TEST_F(PropPoolSpawnTest, ReusedPropsVaryAroundTheTemplateSizeAndNeverCarryTheLastChange) {
  makeScene(2);
  float smallest = 10.f, largest = 0.f;
  for (int i = 0; i < 60; ++i) {
    PropPoolSpawn& s = addPoint({static_cast<float>(i), 20.f, 0.f});
    s.ScaleRandom = 20;
    s.spawnChance = 100;
    const Vec3 at = s.transform().position();
    Random::queue({100.0});  // always shows: the other rolls come from the seeded generator
    frames(2);
    GameObject* placed = propAt(at);
    ASSERT_TRUE(placed) << "point " << i;
    const Vec3 scale = placed->transform().localScale();
    EXPECT_NEAR(scale.x, scale.y, 1e-6f);
    EXPECT_NEAR(scale.x, scale.z, 1e-6f);
    EXPECT_LE(std::fabs(scale.x - 2.f), 0.2f + 1e-5f) << "point " << i;
    smallest = std::min(smallest, scale.x);
    largest = std::max(largest, scale.x);
  }
  // Sixty draws spread over most of the range: a drift that adds up would leave it.
  EXPECT_LT(smallest, 1.9f);
  EXPECT_GT(largest, 2.1f);
}

TEST_F(PropPoolSpawnTest, WithoutAPoolTheSceneFaultNamesIt) {
  {
    BuildScope build(scene());
    scene().createObject("GameController").addComponent<GameController>()->setEnabled(false);
    segment = &scene().createObject("Segment");
  }
  ObjectPooling::Instance = nullptr;
  addPoint({0.f, 0.f, 0.f});
  frames(2);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("ObjectPooling"), std::string::npos);
}

}  // namespace
