/*
 * Drives a zone's trigger callbacks by hand and checks what they do to the score, the popups and
 * the sounds. A zone is built on a car or a roadblock, gets one frame to start, and is then handed
 * a collider through onTriggerEnter or onTriggerExit. Random draws come from a queue, so the
 * values must be queued in the order the zone draws them. The controller and the score are shared
 * by the cases of a test, so the scoring cases set them afresh.
 */
#include "game/traffic/NearMiss.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/flow/LayersAndTags.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class NearMissTest : public testing_support::TrafficFixture {
 protected:
  void SetUp() override {
    TrafficFixture::SetUp();
    openTrace();
    GameObject& timeText = scene().createObject("TextTimeLeft");
    animatorWith(timeText, {"textflash"});
  }
  // A traffic car's zone (layer 21) on a car with its two sounds, or a roadblock's
  // zone (tagged "cop", on another layer) when `roadblock`.
  NearMiss& makeZone(bool roadblock = false) {
    // Owner, tag and sounds are all filled in inside the build scope, so they are in place when
    // the zone starts on the next frame.
    BuildScope build(scene());
    GameObject& owner =
        roadblock ? scene().createObject("Roadblock") : buildTrafficCar(scene(), "Car");
    GameObject& o = scene().createObject("NearMissZone", &owner.transform());
    o.setLayer(roadblock ? 0 : game::layers::kTrafficNearMiss);
    if (roadblock) o.setTag(game::tags::kCop);
    auto* zone = o.addComponent<NearMiss>();
    zone->misssound = clip("miss");
    zone->hornsounds = {clip("beep"), clip("honk"), clip("airhorn")};
    return *zone;
  }
  // The player's body as a collider on `layer`.
  Collider& player(int layer = game::layers::kPlayerCar) {
    return colliderOn(game::names::kPlayerCarBody, layer);
  }
  // Index 1 is the car's second AudioSource: buildTrafficCar adds the engine's first and the
  // horn's second.
  AudioSource& horn(NearMiss& zone) { return *zone.hornsoundplayer.at(1); }
  // A roadblock's zone has no horn to sound.
  static bool honking(NearMiss& zone) {
    // The size is checked first because a roadblock has no sources and its list stays empty.
    return zone.hornsoundplayer.size() > 1 && zone.hornsoundplayer[1]->isPlaying();
  }
};

TEST_F(NearMissTest, TheZoneSetsUpItsSoundAndTheCarsHorn) {
  Random::queue({0.7, 0.1, 2.0, 1.05});  // miss pitch, pan, horn pick, horn pitch
  NearMiss& zone = makeZone();
  frames(1);
  ASSERT_TRUE(zone.misssoundplayer);
  EXPECT_EQ(zone.misssoundplayer->gameObject().name(), "NearMissZone");
  EXPECT_FLOAT_EQ(zone.misssoundplayer->pitch, 0.7f);
  EXPECT_FLOAT_EQ(zone.misssoundplayer->panStereo, 0.1f);
  EXPECT_FALSE(zone.misssoundplayer->isPlaying());
  ASSERT_EQ(zone.hornsoundplayer.size(), 2u);
  // The third queued value, 2.0, is the index into hornsounds, so the horn gets "airhorn".
  EXPECT_EQ(horn(zone).clip, zone.hornsounds[2]);
  EXPECT_FLOAT_EQ(horn(zone).pitch, 1.05f);
  EXPECT_FLOAT_EQ(horn(zone).volume, 0.2f);
  EXPECT_EQ(zone.hornsoundplayer[0]->clip, nullptr);  // the engine's sound is left alone
}

TEST_F(NearMissTest, LeavingTheZoneAwardsOnceDuringPlay) {
  struct Case {
    int layer;
    const char* state;
    int extra;  // ExtraPoints: 2 while a turbo runs
    bool awards;
  };
  // An award needs both a matching layer and the "playing" state. With ExtraPoints 2, time goes
  // from 10 to 12 and the score from 0 to 2, while NearMisses rises by 1 only, since it counts
  // passes and not points.
  const Case cases[] = {{game::layers::kPlayerCar, "playing", 1, true},
                        {game::layers::kNearMissSecond, "playing", 1, true},
                        {game::layers::kPlayerCar, "playing", 2, true},
                        {game::layers::kDefault, "playing", 1, false},
                        {game::layers::kTrafficNearMiss, "playing", 1, false},
                        {game::layers::kPlayerCar, "gameover", 1, false},
                        {game::layers::kNearMissSecond, "gameover", 1, false},
                        {game::layers::kPlayerCar, "introanim", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " " << c.state << " x" << c.extra);
    NearMiss& zone = makeZone();
    frames(1);
    score->TimeLeft = 10;
    score->TotalScore = 0;
    score->NearMisses = 0;
    // Starts away from zero so that the reset made by an award can be told from no change.
    score->elapsed = 0.6f;
    controller->MainGameState = c.state;
    controller->ExtraPoints = c.extra;
    // Popups pile up over the cases, so each case compares against the count it started with.
    const size_t smallBefore = popups("small").size();
    Collider& body = player(c.layer);
    zone.onTriggerExit(body);
    // alreadyMissed is set by the first award and blocks this one; otherwise the case with
    // ExtraPoints 2 would end at 14 seconds, not 12.
    zone.onTriggerExit(body);  // a second pass of the same car
    EXPECT_EQ(score->TimeLeft, 10 + (c.awards ? c.extra : 0));
    EXPECT_EQ(score->TotalScore, c.awards ? c.extra : 0);
    EXPECT_EQ(score->NearMisses, c.awards ? 1 : 0);
    EXPECT_EQ(score->elapsed, c.awards ? 0.f : 0.6f);
    EXPECT_EQ(zone.alreadyMissed, c.awards);
    EXPECT_EQ(zone.misssoundplayer->isPlaying(), c.awards);
    const auto small = popups("small");
    ASSERT_EQ(small.size(), smallBefore + (c.awards ? 1 : 0));
    if (c.awards) {
      EXPECT_EQ(small.back(), "+" + std::to_string(c.extra));
      EXPECT_EQ(popups("central").back(), "NEAR MISS!");
      EXPECT_FLOAT_EQ(zone.misssoundplayer->volume, 0.95f);
    }
    // Destroying the parent car takes the zone with it, and the frame below lets both go before
    // the next case.
    Destroy(&zone.transform().parent()->gameObject());
    Destroy(&body.gameObject());
    frames(1);
  }
}

TEST_F(NearMissTest, ADodgedRoadblockShowsThreeTimesTheReward) {
  controller->ExtraPoints = 2;
  controller->RoadBlocksCount = 3;
  std::vector<NearMiss*> zones;
  for (int i = 0; i < 3; ++i) zones.push_back(&makeZone(/*roadblock=*/true));
  frames(1);
  score->TimeLeft = 5;
  for (NearMiss* zone : zones) zone->onTriggerExit(player());
  // Each zone adds the plain reward: 5 + 3 * 2 = 11. The "+6" below is the text for a single zone,
  // 3 * 2, and equals the total gain only because there are three zones.
  EXPECT_EQ(score->TimeLeft, 11);
  EXPECT_EQ(score->RoadBlockMisses, 3);
  EXPECT_EQ(score->NearMisses, 0);
  EXPECT_EQ(controller->RoadBlocksCount, 0);
  EXPECT_EQ(popups("small").back(), "+6");
  EXPECT_EQ(popups("central").back(), "ROAD BLOCK DODGED!");
  EXPECT_TRUE(zones[0]->hornsoundplayer.empty());
  // The zone goes 4 real seconds later, however slow the game runs.
  Time::setTimeScale(0.25f);
  // At 60 frames a second this is about 3.8 real seconds, and the 15 frames below bring it to
  // about 4.1. Counted in slowed time, barely one second would have passed.
  frames(230);
  EXPECT_EQ(countNamed("NearMissZone"), 3);
  frames(15);
  EXPECT_EQ(countNamed("NearMissZone"), 0);
}

TEST_F(NearMissTest, OnlyThePlayerCarCuttingInIsHonkedAt) {
  struct Case {
    const char* who;
    double roll;  // 0..9: 3 and up honk
    bool roadblock;
    bool honks;
  };
  // The AICar row uses the player's layer too, so it is the object's name that decides here. The
  // last row shows that a winning roll does nothing for a roadblock.
  const Case cases[] = {{"playerCar", 3.0, false, true},
                        {"playerCar", 9.0, false, true},
                        {"playerCar", 2.0, false, false},
                        {"AICar", 9.0, false, false},
                        {"playerCar", 9.0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.who << " roll " << c.roll << (c.roadblock ? " roadblock" : ""));
    NearMiss& zone = makeZone(c.roadblock);
    frames(1);
    Collider& other = colliderOn(c.who, game::layers::kPlayerCar);
    // Queued only after the first frame, because the zone's own set-up draws pitch, pan and horn
    // values and would use these up.
    Random::queue({c.roll, 0.2});  // the roll, then the horn's delay
    zone.onTriggerEnter(other);
    EXPECT_FALSE(honking(zone));
    frames(6);  // 0.1 s: not yet
    EXPECT_FALSE(honking(zone));
    frames(9);  // 0.25 s
    EXPECT_EQ(honking(zone), c.honks);
    // A case that does not honk can leave values behind, which the next zone would draw during its
    // set-up.
    Random::clearQueue();
    Destroy(&zone.transform().parent()->gameObject());
    Destroy(&other.gameObject());
    frames(1);
  }
}

TEST_F(NearMissTest, ACarWithoutAHornStopsTheGameNamingTheZone) {
  {
    BuildScope build(scene());
    GameObject& car = scene().createObject("HornlessCar");
    // The horn is the car's second source, so a car with just one has none to offer.
    car.addComponent<AudioSource>();
    GameObject& o = scene().createObject("NearMissZone", &car.transform());
    o.setLayer(game::layers::kTrafficNearMiss);
    o.addComponent<NearMiss>()->hornsounds = {clip("beep")};
  }
  frames(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("NearMissZone"), std::string::npos);
}

}  // namespace
