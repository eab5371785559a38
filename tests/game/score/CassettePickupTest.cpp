/*
 * Tests a cassette's whole life: it is handed out by the pool, grows until it can be taken, pays
 * out when the player's car touches it, swells, flies up and goes back to the pool. Most tests
 * call the trigger handler directly with the car's collider, so the results can be compared
 * exactly with no frame in between; the last one lets the physics make the contact. Random draws
 * are queued before the call that uses them, which makes the sounds predictable.
 */
#include "game/score/CassettePickup.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/score/CassetteFixture.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;
using namespace game;

namespace {

// Builds the cassette scene for each test; that includes one frame in which the pool fills, so a
// test can take cassettes from it straight away.
class CassettePickupTest : public testing_support::CassetteFixture {
 protected:
  void SetUp() override {
    CassetteFixture::SetUp();
    makeCassetteScene();
  }
  int counter(int kind) const {
    // The order follows the cassette kinds 0 to 3: normal, gold, neon, electro. A new kind needs
    // its counter at the same index.
    const int* counters[] = {&score->CassettesCollected, &score->CassettesGoldCollected,
                             &score->CassettesNeonCollected, &score->CassettesElectroCollected};
    return *counters[kind];
  }
};

// Runs every kind through one table. A turbo doubles the seconds and points, but not the rest:
// gold in a turbo gives 2 x 2 = 4 seconds yet raises the stock by one, from 2 to 3, and neon gives
// 10 seconds but a single car.
TEST_F(CassettePickupTest, EachKindGivesItsSecondsPointsCounterAndTexts) {
  struct Case {
    const char* name;
    int kind;
    bool turbo;       // a turbo runs: every event counts double
    int stockBefore;  // turbos in stock
    int carsBefore;   // cars unlocked
    int seconds;      // added to the countdown and to the score
    int stockAfter;
    int carsAfter;
    std::vector<std::string> central;  // central pop-ups, in order
    bool turboTextFlashes;
    bool screenFlashes;
  };
  const Case cases[] = {
      {"normal", 0, false, 0, 3, 1, 0, 3, {}, false, false},
      {"normal in a turbo", 0, true, 0, 3, 2, 0, 3, {}, false, false},
      {"gold at an empty stock", 1, false, 0, 3, 2, 1, 3, {"TURBO READY!"}, true, false},
      {"gold in a turbo", 1, true, 2, 3, 4, 3, 3, {}, true, false},
      {"gold filling the stock", 1, false, 4, 3, 2, 5, 3, {"TURBOS MAXED OUT!"}, true, false},
      {"gold at a full stock", 1, false, 5, 3, 2, 5, 3, {"TURBOS MAXED OUT!"}, false, false},
      {"neon unlocks the eighteenth car",
       2,
       false,
       0,
       17,
       5,
       0,
       18,
       {"NEW CAR UNLOCKED!"},
       false,
       true},
      {"neon with every car unlocked", 2, false, 0, 18, 5, 0, 18, {}, false, true},
      {"neon in a turbo", 2, true, 0, 5, 10, 0, 6, {"NEW CAR UNLOCKED!"}, false, true},
      {"electro", 3, false, 0, 3, 1, 0, 3, {"ELECTRIC SHIELD ACTIVATED!"}, false, true},
      {"electro in a turbo", 3, true, 0, 3, 2, 0, 3, {"ELECTRIC SHIELD ACTIVATED!"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CassettePickup& pickup = activeCassette(c.kind);
    // Set only after activeCassette() has run its frames, so nothing can change these values
    // before the trigger.
    controller->ExtraPoints = c.turbo ? 2 : 1;
    score->TimeLeft = 7;
    score->TotalScore = 30;
    score->turboAmount = c.stockBefore;
    score->unlockedCars = c.carsBefore;
    // Part of a second has already gone by; taking a cassette must put this back to 0.
    score->elapsed = 0.6f;
    // The counters and the recorded pop-ups carry on from case to case, so the checks compare with
    // what was there before the trigger.
    const int countBefore = counter(c.kind);
    const size_t centralBefore = popups("central").size();
    const size_t smallBefore = popups("small").size();
    // Parks the three animations at 0.9. One that is started again jumps to its own early
    // position, 0.07, 0.1 or 0.03, and one left alone still reads 0.9.
    turboAnim->Play("textflash", -1, 0.9f);
    controller->AnimatorComp->Play("screenflashmild", -1, 0.9f);
    timeAnim->Play("textflash", -1, 0.9f);

    pickup.onTriggerEnter(carCollider());

    EXPECT_EQ(pickup.CassetteState, CassettePickup::kDisappearing);
    EXPECT_EQ(score->TimeLeft, 7 + c.seconds);
    EXPECT_EQ(score->TotalScore, 30 + c.seconds);
    EXPECT_EQ(counter(c.kind), countBefore + 1);
    EXPECT_EQ(score->elapsed, 0.f) << "the next countdown step comes a full second later";
    EXPECT_EQ(score->turboAmount, c.stockAfter);
    EXPECT_EQ(score->unlockedCars, c.carsAfter);
    const auto small = popups("small");
    ASSERT_EQ(small.size(), smallBefore + 1);
    EXPECT_EQ(small.back(), "+" + std::to_string(c.seconds));
    const auto central = popups("central");
    // Leaves out the pop-ups of earlier cases. An empty list in the table means that no new
    // central text may appear.
    EXPECT_EQ(std::vector<std::string>(central.begin() + centralBefore, central.end()), c.central);
    EXPECT_NEAR(timeAnim->normalizedTime(), 0.07f, 1e-4f);
    // The turbo text flashes only if the stock really grew: going from 4 to 5 flashes, while
    // staying at 5 shows the same message without the flash.
    EXPECT_NEAR(turboAnim->normalizedTime(), c.turboTextFlashes ? 0.1f : 0.9f, 1e-4f);
    EXPECT_NEAR(controller->AnimatorComp->normalizedTime(), c.screenFlashes ? 0.03f : 0.9f, 1e-4f);
    EXPECT_EQ(controller->electricActive, c.kind == CassettePickup::kElectro);
    ASSERT_TRUE(pickup.Explosion);
    EXPECT_EQ(pickup.Explosion->name(), CassettePickup::kBurstTags[c.kind]);
    EXPECT_LT(
        glm::distance(pickup.Explosion->transform().position(), pickup.transform().position()),
        1e-4f);
    // Nothing else in this test switches the shield off. Left on, it would let the next electro
    // case pass without its cassette doing anything.
    controller->electricActive = false;
  }
}

TEST_F(CassettePickupTest, OnlyThePlayersCarTakesAnActiveCassetteOnceAndOnlyBeforeTheEnd) {
  GameObject& traffic = scene().createObject("AICar");
  // Any layer other than the player car's 11 serves here; the collider itself is an ordinary box
  // like the car's.
  traffic.setLayer(21);
  auto* trafficCollider = traffic.addComponent<BoxCollider>();

  GameObject* o = pool->SpawnFromPool("Cassette", Vec3(0.f), identityQuat());
  auto* pickup = o->getComponent<CassettePickup>();
  // No frame has run since the pool handed it out, so the cassette is still growing and the touch
  // must have no effect.
  pickup->onTriggerEnter(carCollider());
  EXPECT_EQ(pickup->CassetteState, CassettePickup::kAppearing) << "not yet grown";
  EXPECT_EQ(score->CassettesCollected, 0);

  CassettePickup& grown = activeCassette(CassettePickup::kNormal);
  grown.onTriggerEnter(*trafficCollider);
  EXPECT_EQ(grown.CassetteState, CassettePickup::kActive) << "traffic never takes one";
  const int before = score->CassettesCollected;
  grown.onTriggerEnter(carCollider());
  // A second contact in the same frame finds the cassette already disappearing and must not count
  // again.
  grown.onTriggerEnter(carCollider());
  EXPECT_EQ(score->CassettesCollected, before + 1);

  // Once the run is over the rolling car takes nothing.
  CassettePickup& late = activeCassette(CassettePickup::kNormal);
  // Changed only once the cassette is active, so that the state of the game is the one reason left
  // for refusing the car.
  controller->MainGameState = "gameover";
  score->TimeLeft = 0;
  late.onTriggerEnter(carCollider());
  EXPECT_EQ(late.CassetteState, CassettePickup::kActive);
  EXPECT_EQ(score->CassettesCollected, before + 1);
  EXPECT_EQ(score->TimeLeft, 0);
}

TEST_F(CassettePickupTest, GrowsSwellsFliesUpAndGoesBackToThePool) {
  CassettePickup& pickup = activeCassette(CassettePickup::kNormal, Vec3(3.f, 2.f, 50.f));
  EXPECT_EQ(pickup.CassettePoints, controller->CassettePoints);
  EXPECT_NEAR(pickup.transform().localScale().x, 2.f, 0.02f);
  // The target for the flight keeps x and z and changes only the height, so the cassette rises
  // straight up from where it was put.
  EXPECT_EQ(pickup.FlyUpPosition, Vec3(3.f, 15.f, 50.f));
  pickup.onTriggerEnter(carCollider());
  float largest = 0.f, highest = 0.f;
  int frame = 0;
  // The loop ends when the pool has the cassette back. The limit of 600 frames only stops a
  // cassette that never leaves; the real bound is the 120 frames checked below, two seconds at 60
  // frames a second.
  for (; frame < 600 && pickup.gameObject().activeSelf(); ++frame) {
    largest = std::max(largest, pickup.Scaling);
    highest = std::max(highest, pickup.transform().position().y);
    loop.frame(1.0 / 60.0);
  }
  EXPECT_FALSE(pickup.gameObject().activeSelf()) << "it waits in the pool";
  EXPECT_EQ(pickup.CassetteState, CassettePickup::kGone);
  // The swell heads for a target scale of 5 and turns back shortly before it, so the peak lies
  // between 4.5 and 5.
  EXPECT_GT(largest, 4.5f);
  EXPECT_LT(largest, 5.f);
  EXPECT_GT(highest, 14.f);
  EXPECT_GT(pickup.RotateSpeed, 1000.f);
  EXPECT_EQ(pickup.targetScale, 5.f) << "ready for the next swell";
  EXPECT_LT(frame, 120) << "gone within two seconds";

  // Handed out again, it starts over where it is put.
  GameObject* again = pool->SpawnFromPool("Cassette", Vec3(0.f, 2.f, 400.f), identityQuat());
  // The pool holds two normal cassettes, so taking both is sure to bring back the one used above,
  // whichever comes first.
  GameObject* other = pool->SpawnFromPool("Cassette", Vec3(0.f, 2.f, 500.f), identityQuat());
  CassettePickup& reused =
      *(again == &pickup.gameObject() ? again : other)->getComponent<CassettePickup>();
  EXPECT_EQ(reused.CassetteState, CassettePickup::kAppearing);
  // No frame has run since the hand-out, so these are the starting values themselves, with nothing
  // left of the last flight's scale or speed.
  EXPECT_EQ(reused.Scaling, 0.f);
  EXPECT_EQ(reused.RotateSpeed, 100.f);
  EXPECT_EQ(reused.transform().localScale(), Vec3(0.f));
}

TEST_F(CassettePickupTest, ThePickupSoundIsDrawnFromAllSix) {
  CassettePickup& pickup = activeCassette(CassettePickup::kNormal);
  // The draw is rounded to the nearest index, with halves going to the even one: 0.5 gives 0 and
  // 2.5 gives 2, while 0.51 gives 1. The outer draws -0.45 and 5.45 still round to 0 and 5, inside
  // the list.
  const std::pair<double, int> draws[] = {{-0.45, 0}, {0.5, 0}, {0.51, 1},
                                          {2.5, 2},   {4.6, 5}, {5.45, 5}};
  for (auto [draw, index] : draws) {
    SCOPED_TRACE(draw);
    // Silences the sound of the previous draw, which would otherwise still be playing and be
    // counted as a second one.
    for (Sound& s : pickup.pickupsounds) s.source->stop();
    Random::queueValue(draw);
    pickup.Play();
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(pickup.pickupsounds[i].source->isPlaying(), i == index) << "sound " << i;
    }
    EXPECT_EQ(pickup.pickupsounds[index].source->volume, 2.f);
  }
}

TEST_F(CassettePickupTest, EachHandOutDrawsANewPitchAndPanForEverySound) {
  std::vector<double> draws;
  // Two draws for each sound, pitch first and then pan, in the order in which the hand-out uses
  // them. The last sound gets 0.8 + 0.4 = 1.2 and -0.5 + 1 = 0.5.
  for (int i = 0; i < 6; ++i) {
    draws.push_back(0.8 + 0.08 * i);
    draws.push_back(-0.5 + 0.2 * i);
  }
  for (double d : draws) Random::queueValue(d);
  // The draws must be queued by now, because the pitches and pans are set within this call.
  GameObject* o = pool->SpawnFromPool("CassetteGold", Vec3(0.f), identityQuat());
  auto* pickup = o->getComponent<CassettePickup>();
  for (int i = 0; i < 6; ++i) {
    const AudioSource& s = *pickup->pickupsounds[i].source;
    EXPECT_NEAR(s.pitch, 0.8f + 0.08f * i, 1e-5f);
    EXPECT_NEAR(s.panStereo, -0.5f + 0.2f * i, 1e-5f);
    EXPECT_EQ(s.spatialBlend, 0.4f);
    EXPECT_FALSE(s.playOnAwake);
  }
  EXPECT_TRUE(pickup->extrasound) << "a special kind's own sound";
  // The object carries several audio sources, so the extra sound must be the one the cassette came
  // with and not one made for the pickup sounds.
  EXPECT_NE(pickup->extrasound.get(), pickup->pickupsounds[0].source.get());
}

// Through the physics: a cassette that grew from nothing is as big as it looks,
// and a car body driving into it takes it.
TEST_F(CassettePickupTest, ACarDrivingThroughAGrownCassetteTakesIt) {
  GameObject& car = *controller->Car;
  auto* body = car.addComponent<Rigidbody>();
  // Keeps the car at the cassette's height of 1 while it drives; there is no road under it.
  body->useGravity = false;
  CassettePickup& pickup = activeCassette(CassettePickup::kGold, Vec3(0.f, 1.f, 30.f));
  // Off to one side: only a trigger of the cassette's full size reaches it.
  car.transform().setPosition(Vec3(1.6f, 1.f, 0.f));
  // The car is 2 wide, so its near side is at x = 1.6 - 1 = 0.6. The cassette's box of 1.2 at
  // scale 2 is 2.4 wide and reaches 1.2 to the side, far enough to meet it.
  body->setVelocity(Vec3(0.f, 0.f, 40.f));
  // At 40 units a second the car needs about 45 frames for the 30 units, so 90 leave ample room.
  // The loop stops at the first cassette counted.
  for (int i = 0; i < 90 && score->CassettesGoldCollected == 0; ++i) loop.frame(1.0 / 60.0);
  EXPECT_EQ(score->CassettesGoldCollected, 1);
  // Only rules out the active state, since the cassette may have moved on by the time the loop
  // ends.
  EXPECT_NE(pickup.CassetteState, CassettePickup::kActive);
}

}  // namespace
