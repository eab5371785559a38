/*
 * Checks that AmbientSound hands its fade level to the audio source at reduced loudness, and that
 * its object goes away a fixed real time after DestroyMe(). startAmbience() sets up the
 * controller, source and animator before adding the component, then runs a frame of zero length,
 * so the component starts up without using any time.
 */
#include "game/audio/AmbientSound.h"

#include "engine/audio/AudioSource.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class AmbientSoundTest : public testing_support::GameFixture {
 protected:
  AmbientSound& startAmbience() {
    makeController();
    GameObject& o = scene().createObject("AmbientSound");
    source = o.addComponent<AudioSource>();
    source->playOnAwake = false;
    fades = &animatorWith(o, {"ambiencein", "ambienceout"});
    auto* ambient = o.addComponent<AmbientSound>();
    loop.frame(0.0);
    return *ambient;
  }
  AudioSource* source = nullptr;
  Animator* fades = nullptr;
};

TEST_F(AmbientSoundTest, FadeLevelIsAppliedScaledDown) {
  AmbientSound& ambient = startAmbience();
  EXPECT_EQ(fades->currentState(), "ambiencein");
  EXPECT_EQ(ambient.GameController.get(), controller);
  // The factor is 0.15, so a level of 0.5 gives 0.075.
  for (auto [level, volume] : {std::pair{1.f, 0.15f}, {0.5f, 0.075f}, {0.f, 0.f}}) {
    ambient.volume = level;
    loop.frame(1.0 / 60.0);
    EXPECT_NEAR(source->volume, volume, 1e-6f) << level;
  }
}

TEST_F(AmbientSoundTest, RemovalComesTenRealSecondsAfterTheFadeOutEvenInSlowMotion) {
  AmbientSound& ambient = startAmbience();
  Time::setTimeScale(0.1f);
  ambient.DestroyMe();
  EXPECT_EQ(fades->currentState(), "ambienceout");
  // 99 frames make 9.9 s and two more 10.1 s, which brackets the 10 s without landing on it.
  // Scaled time would have reached only about 1 s.
  for (int i = 0; i < 99; ++i) loop.frame(0.1);
  EXPECT_EQ(countNamed("AmbientSound"), 1);
  for (int i = 0; i < 2; ++i) loop.frame(0.1);
  EXPECT_EQ(countNamed("AmbientSound"), 0);
}

TEST_F(AmbientSoundTest, WithoutItsAnimatorTheAmbienceStopsTheGameNamingIt) {
  makeController();
  GameObject& o = scene().createObject("AmbientSound");
  // The same set-up as startAmbience() but for the Animator.
  o.addComponent<AudioSource>()->playOnAwake = false;
  o.addComponent<AmbientSound>();
  loop.frame(0.0);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("AmbientSound"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("Animator"), std::string::npos);
}

}  // namespace
