/*
 * Tests a traffic post: whether it spawns a car, when, where and from which template. Draws are
 * queued beforehand, and a starting post takes the chance roll first and the delay second. Posts
 * start in the frame after they are built, so draws meant for the start must be queued before that
 * frame. DecideType, which picks the template, is also called directly with one draw per call.
 */
#include "game/traffic/AIControl.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class AIControlTest : public testing_support::TrafficFixture {
 protected:
  // A post with `n` car templates "Car0".."Car(n-1)"; it starts in the next frame.
  AIControl& makePost(int n, const std::string& tag = "L2", const Vec3& at = Vec3(0.f),
                      const Vec3& euler = Vec3(0.f)) {
    // The scope holds back awake until the templates are listed, because awake counts them.
    BuildScope build(scene());
    GameObject& o = scene().createObject("TrafficPost");
    o.setLayer(game::layers::kTrafficWaypoints);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.addComponent<MeshRenderer>();
    auto* post = o.addComponent<AIControl>();
    for (int i = 0; i < n; ++i) post->Cars.push_back(trafficCar("Car" + std::to_string(i)));
    return *post;
  }
};

TEST_F(AIControlTest, RollsAgainstTheTrafficChance) {
  struct Case {
    int chance;
    float roll;  // the float drawn from 0.6..100.1 before rounding
    bool spawns;
  };
  // The range rounds to 1..100, so chance 0 never spawns (0.6 becomes 1) and chance 100 always
  // does (100.1 becomes 100). Halves go to the even neighbour: 14.5 becomes 14 and passes at
  // chance 15.
  const Case cases[] = {
      {0, 0.6f, false},   {0, 1.4f, false},  {100, 100.1f, true},
      {100, 99.6f, true}, {15, 15.f, true},  {15, 15.5f, false},  // 15.5 rounds to the even 16
      {15, 14.5f, true},  {15, 16.f, false}, {29, 29.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chance " << c.chance << " roll " << c.roll);
    controller->TrafficChance = c.chance;
    AIControl& post = makePost(1);
    Random::queue({c.roll, 0.5});  // the roll, then the delay
    frames(1);                     // the post starts
    frames(60);
    EXPECT_EQ(static_cast<bool>(post.SpawnedCar), c.spawns);
    // A leftover draw would be taken as the next case's roll.
    Random::clearQueue();
    Destroy(&post.gameObject());
    if (post.SpawnedCar) Destroy(post.SpawnedCar.get());
    frames(1);
  }
}

TEST_F(AIControlTest, TheCarComesAfterItsDelayAboveThePostTurnedUpright) {
  controller->TrafficChance = 100;
  const Vec3 at(3.f, 1.f, 40.f), euler(-90.f, 30.f, -90.f);
  AIControl& post = makePost(1, "L3", at, euler);
  Random::queue({50.0, 1.2});
  frames(1);
  frames(60);  // one second: not yet
  EXPECT_FALSE(post.SpawnedCar);
  frames(15);
  ASSERT_TRUE(post.SpawnedCar);
  const Transform& car = post.SpawnedCar->transform();
  EXPECT_NEAR(glm::length(car.position() - (at + Vec3(0.f, 2.f, 0.f))), 0.f, 1e-4f);
  // Built from the angles read back, since at a pitch of -90 degrees yaw and roll share an axis
  // and the same orientation can read as other numbers.
  const Quat want = QuatMath::Euler(post.transform().eulerAngles() + Vec3(90.f, 0.f, 0.f));
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(car.rotation(), want)), 1.f, 1e-5f);
  EXPECT_EQ(post.SpawnedCar->tag(), "L3");
  EXPECT_EQ(post.SpawnedCar->transform().parent(), nullptr);
  EXPECT_EQ(post.SpawnedCar->getComponent<AICar>()->MotherWaypoint.get(), &post.gameObject());
  // The post's own marker is hidden.
  EXPECT_FALSE(post.gameObject().getComponent<MeshRenderer>()->enabled());
}

TEST_F(AIControlTest, ThePickGivesEachTemplateAnEqualShare) {
  struct Case {
    int templates;
    float roll;  // before rounding
    int picked;
  };
  // Three templates get 1000 / 3 = 333 rolls each. A roll on a boundary goes to the higher share,
  // so 333 picks 1 and 666 picks 2; 999 still picks 2, and 1000 lies past the shares and leaves 0.
  const Case cases[] = {{1, 0.6f, 0},   {1, 1000.f, 0}, {3, 1.f, 0},   {3, 332.f, 0},
                        {3, 333.f, 1},  {3, 665.f, 1},  {3, 666.f, 2}, {3, 999.f, 2},
                        {3, 1000.f, 0}, {4, 250.f, 1},  {8, 999.f, 7}, {8, 1000.f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templates << " templates, roll " << c.roll);
    AIControl& post = makePost(c.templates);
    frames(1);  // awake counted the templates
    Random::queue({c.roll});
    post.DecideType();
    EXPECT_EQ(post.RangePart, 1000 / c.templates);
    EXPECT_EQ(post.CarType, c.picked);
  }
}

TEST_F(AIControlTest, ARollInNoShareKeepsTheLastPick) {
  // 1000 / 7 = 142: shares end at 994, so 995..1000 keep the previous pick.
  AIControl& post = makePost(7);
  frames(1);
  Random::queue({500.0, 997.0});
  post.DecideType();
  EXPECT_EQ(post.CarType, 3);
  post.DecideType();
  EXPECT_EQ(post.CarType, 3);
}

TEST_F(AIControlTest, APostThatMayNotSpawnNeverRolls) {
  controller->TrafficChance = 100;
  AIControl& post = makePost(1);
  post.Spawnable = false;
  Random::queue({1.0, 0.5});
  frames(120);
  EXPECT_FALSE(post.SpawnedCar);
  // Both draws are still there after two seconds, so neither roll nor delay was taken.
  EXPECT_EQ(Random::queued(), 2u);
}

TEST_F(AIControlTest, APostRemovedBeforeItsDelayCreatesNoCar) {
  controller->TrafficChance = 100;
  AIControl& post = makePost(1);
  Random::queue({1.0, 1.0});
  frames(1);
  frames(30);
  Destroy(&post.gameObject());
  // Runs past the one-second delay, which was only half over at the removal.
  frames(90);
  EXPECT_EQ(countNamed("Car0"), 0);
}

TEST_F(AIControlTest, APostWithoutCarsStopsTheGameNamingIt) {
  makePost(0);
  frames(2);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("TrafficPost"), std::string::npos);
}

}  // namespace
