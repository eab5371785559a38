/*
 * Checks how a spawn point decides whether to stay, when to fire and which cassette it gives. A
 * test places a point at a chosen distance from startCam, queues the random draws it will take and
 * steps the loop, so that start-up, the once-a-second distance test and the hand-out from the pool
 * run in their real order. The random queue is shared, so draws must be queued in the order they
 * are used: the start-up pair first, the kind of cassette after it. A Ref that turns false shows
 * that the point has gone.
 */
#include "game/score/CassetteSpawn.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/flow/GameController.h"
#include "game/score/CassetteFixture.h"
#include "game/score/ScoreKeeping.h"

using namespace engine;
using namespace game;

namespace {

class CassetteSpawnTest : public testing_support::CassetteFixture {
 protected:
  void SetUp() override {
    CassetteFixture::SetUp();
    makeCassetteScene();
  }
  // A point `distance` metres from "StartCam" along +z; it starts in the next frame.
  CassetteSpawn& makePoint(int chance, float distance) {
    GameObject& o = scene().createObject("CassetteSpawn");
    o.transform().setPosition(startCam->transform().position() + Vec3(0.f, 0.f, distance));
    auto* point = o.addComponent<CassetteSpawn>();
    // Set after the component is added but before the next frame, because start-up reads the
    // chance and may raise it.
    point->SpawnChance = chance;
    return *point;
  }
  // Runs the point's start-up with a queued keep-or-drop roll.
  Ref<CassetteSpawn> startPoint(int chance, float distance, double roll, int timeLeft = 30) {
    // Must be in place before the frame below: start-up adds 15 to the chance when fewer than 16
    // seconds are left.
    score->TimeLeft = timeLeft;
    Ref<CassetteSpawn> point = &makePoint(chance, distance);
    Random::queue({roll, -2.0});  // the roll, then the second counter's start
    loop.frame(1.0 / 60.0);
    Random::clearQueue();  // a point that went drew only the first
    return point;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no
    // frame: 0.9 s gives 54 frames and 1.1 s gives 66.
    for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) loop.frame(1.0 / 60.0);
  }
};

TEST_F(CassetteSpawnTest, TheStartRollDecidesWhetherAPointGivesACassette) {
  struct Case {
    int chance;
    int timeLeft;
    double roll;  // before rounding
    bool kept;
  };
  // A point stays when its rounded roll is below its chance, and a roll of 100 removes it whatever
  // the chance. With chance 50, 49.4 rounds to 49 and stays, while 49.5 becomes 50 and goes. With
  // chance 90 and 15 s left the limit is 105, so 99 stays.
  const Case cases[] = {
      {1, 30, 0.6, false},    {1, 30, 100.1, false},  // 1 or below never gives one
      {0, 30, 0.6, false},    {2, 30, 0.6, true},    {2, 30, 2.4, false},
      {50, 30, 49.4, true},   {50, 30, 49.5, false},  // 49.5 rounds to the even 50
      {50, 30, 100.1, false}, {90, 15, 99.4, true},   // below 16 s it behaves as 105
      {90, 15, 99.6, false},                          // ...and only 100 removes it
      {90, 16, 99.4, false},  {90, 16, 89.4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chance " + std::to_string(c.chance) + ", " + std::to_string(c.timeLeft) +
                 " s left, roll " + std::to_string(c.roll));
    // At 1000 m the point is far outside the firing window, so only the start roll can remove it.
    Ref<CassetteSpawn> point = startPoint(c.chance, 1000.f, c.roll, c.timeLeft);
    loop.frame(1.0 / 60.0);  // a removal takes effect at the end of the frame
    EXPECT_EQ(static_cast<bool>(point), c.kept);
    if (point) {
      EXPECT_TRUE(point->readytospawn);
      EXPECT_EQ(point->Car.get(), startCam);
      EXPECT_EQ(point->SpawnChance, c.chance + (c.timeLeft < 16 ? 15 : 0));
      EXPECT_EQ(point->ElapsedTime, -2);
      Destroy(&point->gameObject());
    }
  }
}

TEST_F(CassetteSpawnTest, TheKindRollCoversTheWholeRange) {
  CassetteSpawn& point = makePoint(100, 1000.f);
  // After rounding, 0 and 1 give neon, 2 to 15 electro, 16 to 279 gold, and 280 upwards normal.
  // The rows sit on both sides of each limit.
  const std::pair<double, int> cases[] = {
      {1500.0, CassettePickup::kNormal}, {280.0, CassettePickup::kNormal},
      {279.5, CassettePickup::kNormal},  // rounds to the even 280
      {279.0, CassettePickup::kGold},    {16.0, CassettePickup::kGold},
      {15.0, CassettePickup::kElectro},  {2.0, CassettePickup::kElectro},
      {1.5, CassettePickup::kElectro},  // rounds to the even 2
      {1.0, CassettePickup::kNeon},      {0.5, CassettePickup::kNeon},
      {0.0, CassettePickup::kNeon},
  };
  for (auto [roll, kind] : cases) {
    Random::queueValue(roll);
    point.DecideType();
    EXPECT_EQ(point.CassetteType, kind) << "roll " << roll;
    EXPECT_EQ(point.RandomRoll, Mathf::RoundToInt(static_cast<float>(roll)));
  }
}

TEST_F(CassetteSpawnTest, ItFiresOnTheFirstWholeSecondInsideTheDistanceWindow) {
  struct Case {
    float distance;  // metres from "StartCam"
    bool fires;
  };
  // Both ends of the window are exclusive: 230 and 320 do not fire, 231 and 319 do.
  const Case cases[] = {{229.f, false}, {230.f, false}, {231.f, true},
                        {319.f, true},  {320.f, false}, {600.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The pool's count keeps growing from case to case, so each case compares with its own
    // starting value.
    const long handedOut = pool->handOuts();
    Ref<CassetteSpawn> point = startPoint(100, c.distance, 50.0);
    ASSERT_TRUE(point);
    // Queued only now, because startPoint empties the queue before it returns.
    Random::queueValue(700.0);  // a normal cassette
    // With the start-up frame this makes 55 frames, about 0.92 s. The 12 frames that follow bring
    // it to 67, just past the first whole second.
    seconds(0.9f);
    EXPECT_EQ(pool->handOuts(), handedOut) << "the test runs once a second";
    seconds(0.2f);
    EXPECT_EQ(pool->handOuts(), handedOut + (c.fires ? 1 : 0));
    EXPECT_EQ(static_cast<bool>(point), !c.fires) << "a point that fired is gone";
    if (point) Destroy(&point->gameObject());
    // A point that did not fire has left its kind roll in the queue, where the next case's
    // start-up would draw it.
    Random::clearQueue();
    loop.frame(1.0 / 60.0);
  }
}

TEST_F(CassetteSpawnTest, TheCassetteFloatsAboveThePointWithTheRolledKind) {
  Ref<CassetteSpawn> point = startPoint(100, 250.f, 50.0);
  ASSERT_TRUE(point);
  // Copied now, since the point is gone once it has fired.
  const Vec3 at = point->transform().position();
  // Appearing from the pool resets the cassette; its kind is set after that.
  Random::queueValue(10.0);  // electro
  seconds(1.1f);
  ASSERT_FALSE(point);
  // A cassette that has been handed out moves to the back of the pool's order, and the front one
  // is next in line.
  GameObject* cassette = pool->poolDictionary.at("CassetteElectro").InOrder().back();
  ASSERT_TRUE(cassette->activeSelf());
  EXPECT_LT(glm::distance(cassette->transform().position(), at + Vec3(0.f, 2.f, 0.f)), 1e-4f);
  auto* pickup = cassette->getComponent<CassettePickup>();
  EXPECT_EQ(pickup->CassetteType, CassettePickup::kElectro);
  EXPECT_EQ(pickup->CassetteState, CassettePickup::kAppearing);
}

TEST_F(CassetteSpawnTest, AnElectroCassettesSparksStartAgainAtEachSpawn) {
  GameObject* electro = pool->poolDictionary.at("CassetteElectro").InOrder().front();
  auto* sparks = electro->addComponent<ParticleSystem>();
  sparks->main.looping = false;
  sparks->main.duration = 30.f;
  sparks->emission.rateOverTime = 0.f;
  sparks->emission.bursts = {{0.f, 5}};
  electro->setActive(true);
  frames(30);
  sparks->emit(20);
  // 5 from the burst at time 0 and 20 emitted by hand. The spawn has to clear these leftovers and
  // set the clock back to 0.
  ASSERT_EQ(sparks->particleCount(), 25);
  Ref<CassetteSpawn> point = startPoint(100, 1000.f, 50.0);
  ASSERT_TRUE(point);
  Random::queueValue(10.0);
  // Called directly, as a point at 1000 m would not fire by itself.
  point->SpawnIt();
  EXPECT_EQ(point->ChildCassette.get(), electro);
  EXPECT_EQ(sparks->particleCount(), 0);
  EXPECT_EQ(sparks->time(), 0.f);
  EXPECT_TRUE(sparks->isPlaying());
  ASSERT_EQ(point->obj.size(), 1u);
}

TEST_F(CassetteSpawnTest, APointStillWaitingGoesWhenTheRunIsOver) {
  Ref<CassetteSpawn> point = startPoint(100, 1000.f, 50.0);
  ASSERT_TRUE(point);
  seconds(2.f);
  ASSERT_TRUE(point) << "still waiting for the car";
  controller->MainGameState = "gameover";
  // Just over a second, so the once-a-second test runs at least once with the new state.
  seconds(1.1f);
  EXPECT_FALSE(point);
  EXPECT_EQ(pool->handOuts(), 0);
}

}  // namespace
