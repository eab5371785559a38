/*
 * Tests what Crash does with a contact: which layers and game states give sparks, and which
 * contacts also end the run with a sound, a big popup and a moved look target. Contacts are built
 * by hand and passed straight to onCollisionEnter, so no physics step is involved. A hit that ends
 * the run leaves MainGameState at "gameover", so it must be set back to "playing" before another
 * hit can end a run.
 */
#include "game/traffic/Crash.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/flow/LayersAndTags.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class CrashTest : public testing_support::TrafficFixture {
 protected:
  void SetUp() override {
    TrafficFixture::SetUp();
    openTrace();
    look = &scene().createObject("CrashLook");
    BuildScope build(scene());
    GameObject& car = scene().createObject("MainCar");
    crash = car.addComponent<Crash>();
    crash->CollisionParticle = plainTemplate("Sparks");
    crash->crashsound = clip("crunch");
  }
  // A contact with an object on `layer` at `point`.
  void hit(int layer, const Vec3& point, const std::string& tag = "") {
    Collider& other = colliderOn("Other", layer, tag);
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.contacts.push_back(ContactPoint{point, Vec3(0.f, 0.f, -1.f), 0.f});
    crash->onCollisionEnter(c);
  }
  GameObject* sparks() {
    // Objects awaiting removal are skipped, so sparks from an earlier hit are not taken for new
    // ones.
    for (const auto& o : scene().objects())
      if (o->name() == "Sparks" && !o->destroyPending()) return o.get();
    return nullptr;
  }

  Crash* crash = nullptr;
  GameObject* look = nullptr;
};

TEST_F(CrashTest, WhichContactsMakeSparksAndWhichEndTheRun) {
  struct Case {
    int layer;
    const char* state;
    bool sparks, ends;
  };
  // Only "playing" lets a contact end the run. The near-miss layer gives no sparks after game over
  // but does in the intro, while the player and crash layers spark in each state listed for them.
  const Case cases[] = {
      {game::layers::kPlayerCar, "playing", true, true},
      {game::layers::kCrash, "playing", true, true},
      {game::layers::kTrafficNearMiss, "playing", true, true},
      {game::layers::kDefault, "playing", false, false},
      {game::layers::kTrafficWaypoints, "playing", false, false},
      {game::layers::kTrafficNearMiss, "gameover", false, false},
      {game::layers::kPlayerCar, "gameover", true, false},
      {game::layers::kCrash, "gameover", true, false},
      {game::layers::kTrafficNearMiss, "introanim", true, false},
      {game::layers::kCrash, "inmenu", true, false},
  };
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " in " << c.state);
    controller->MainGameState = c.state;
    // Popups pile up over the cases, so the count is compared with the one before the hit.
    const size_t bigBefore = popups("big").size();
    const Vec3 at(1.f, 0.5f, 7.f);
    hit(c.layer, at);
    GameObject* made = sparks();
    ASSERT_EQ(made != nullptr, c.sparks);
    if (made) {
      EXPECT_EQ(made->transform().position(), at);
    }
    EXPECT_EQ(controller->MainGameState, c.ends ? "gameover" : c.state);
    EXPECT_EQ(popups("big").size(), bigBefore + (c.ends ? 1 : 0));
    // Only the crash that ends the run sounds and moves the crash camera's target.
    EXPECT_EQ(made && made->getComponent<AudioSource>(), c.ends);
    EXPECT_EQ(look->transform().position() == at, c.ends);
    if (made) Destroy(made);
    // Every case hits the same point, so a target left there would seem to have moved in a case
    // that must not move it.
    look->transform().setPosition(Vec3(0.f));
    frames(1);
  }
}

TEST_F(CrashTest, TheCrashSoundAndTheWordForWhoWasHit) {
  frames(1);
  // The pitch is drawn first, then the stereo pan.
  Random::queue({0.75, -0.05});
  hit(game::layers::kTrafficNearMiss, Vec3(0.f, 1.f, 3.f));
  ASSERT_TRUE(sparks());
  const AudioSource& sound = *sparks()->getComponent<AudioSource>();
  EXPECT_EQ(sound.clip, crash->crashsound);
  EXPECT_FLOAT_EQ(sound.pitch, 0.75f);
  EXPECT_FLOAT_EQ(sound.panStereo, -0.05f);
  EXPECT_FLOAT_EQ(sound.volume, 0.905f);
  EXPECT_FLOAT_EQ(sound.spatialBlend, 0.6f);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(popups("big"), std::vector<std::string>{"CRASHED!"});
  // A later contact only makes sparks.
  hit(game::layers::kCrash, Vec3(0.f), game::tags::kCop);
  EXPECT_EQ(popups("big").size(), 1u);

  controller->MainGameState = "playing";
  hit(game::layers::kCrash, Vec3(0.f), game::tags::kCop);
  EXPECT_EQ(popups("big").back(), "BUSTED!");
}

}  // namespace
