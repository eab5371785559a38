/*
 * Checks that the siren's loudness is tied to the alpha of the "BlackScreen" image, being silent
 * under a full black screen and loudest when the screen is clear. The image has to exist before
 * the siren runs, or the game loop halts with a message that names both.
 */
#include "game/traffic/SirenVolume.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/RawImage.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class SirenVolumeTest : public testing_support::TrafficFixture {
 protected:
  SirenVolume& makeSiren() {
    BuildScope build(scene());
    GameObject& o = scene().createObject("Siren");
    auto* source = o.addComponent<AudioSource>();
    source->clip = clip("siren");
    source->loop = true;
    // Full volume at first, so the silence checked right after building must come from
    // SirenVolume.
    source->volume = 1.f;
    return *o.addComponent<SirenVolume>();
  }
};

TEST_F(SirenVolumeTest, TheSirenFollowsTheBlackScreen) {
  auto* black = scene().createObject("BlackScreen").addComponent<RawImage>();
  black->color = Color(0.f, 0.f, 0.f, 1.f);
  SirenVolume& siren = makeSiren();
  AudioSource& source = *siren.sound;
  EXPECT_EQ(source.volume, 0.f) << "silent from the moment it is made";
  struct Case {
    float alpha, volume;
  };
  // The volume is 0.2 * (1 - alpha), so an alpha of 0.75 leaves 0.05.
  const Case cases[] = {{1.f, 0.f}, {0.f, 0.2f}, {0.5f, 0.1f}, {0.75f, 0.05f}, {1.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    black->color.a = c.alpha;
    frames(1);
    EXPECT_NEAR(source.volume, c.volume, 1e-6f);
  }
}

TEST_F(SirenVolumeTest, WithoutTheBlackScreenItStopsTheGameNamingIt) {
  makeSiren();
  frames(2);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("BlackScreen"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("SirenVolume"), std::string::npos);
}

}  // namespace
