// The turbo flash and the shield's aura on the real game scene, headless: a turbo
// fired during play and an aura put on the car as the shield does it.
#include "content/effects/CarEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/HeadlessDevices.h"
#include "content/effects/ElectroAuraLife.h"
#include "content/effects/SilhouetteGlow.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "support/CarTap.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Starts every test from the real game scene already in play. The loop is given the addresses of
// the members devices, hand and tap, so TearDown takes them out before the base fixture shuts down
// and the members die.
class CarEffectsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() / "ch-effects-test-prefs.json";
    // A file left by an interrupted run would otherwise feed old settings into this one.
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(1280, 720);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&hand);
    gc = FindObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    // Gives the game up to 1200 frames, twenty seconds of its time, to reach the playing state.
    // The assertion after the loop turns a timeout into a failure of the set-up.
    for (int f = 0; f < 60 * 20 && gc->MainGameState != game::states::kPlaying; ++f) frame();
    ASSERT_EQ(gc->MainGameState, game::states::kPlaying);
  }
  void TearDown() override {
    // One test never adds tap and the other has already removed hand, so this relies on
    // removeSystem accepting a system that is not registered.
    loop.removeSystem(&tap);
    loop.removeSystem(&hand);
    loop.removeSystem(&devices);
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }
  void frame() {
    loop.frame(1.0 / 60.0);
    // A fatal assertion leaves just this helper, not the test that called it, so a caller's loop
    // goes on after a fault.
    ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    // The countdown is not what these effects are about.
    if (auto* keeper = FindObjectOfType<game::ScoreKeeping>()) keeper->TimeLeft = 10;
  }

  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  app::Autopilot hand;
  testing_support::CarTap tap;
  game::GameController* gc = nullptr;
};

TEST_F(CarEffectsTest, ATurboFlashesTheCarsSilhouetteWithABurstAndClearsItselfAway) {
  FindObjectOfType<game::ScoreKeeping>()->turboAmount = 1;
  loop.removeSystem(&hand);  // its steering taps would get in the way of the tap on the car
  loop.addSystem(&tap);
  for (int f = 0; f < 60 * 7 && !gc->TurboFlashChild; ++f) {
    // Wanted is true on one frame in twenty (0, 20, 40 and so on), three tries a second, and false
    // in between so that each try is a tap of its own.
    tap.wanted = f % 20 == 0;  // until the turbo's cool-down since the start has passed
    frame();
  }
  ASSERT_TRUE(gc->TurboFlashChild) << "no turbo started";
  GameObject& flash = *gc->TurboFlashChild;
  EXPECT_EQ(flash.transform().parent(), &gc->Car->transform());
  // One more frame lets the new flash run before its glow and particles are read.
  frame();
  auto* glow = flash.getComponent<content::SilhouetteGlow>();
  ASSERT_TRUE(glow);
  const Transform* looks = gc->Car->transform().find("CarVisual");
  ASSERT_TRUE(looks);
  EXPECT_GE(glow->shellCount(), 3) << "a shell over each body mesh";
  EXPECT_LE(glow->shellCount(), looks->childCount());
  EXPECT_GT(glow->intensity, 0.8f) << "bright at once";
  auto* burst = flash.getComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(burst);
  EXPECT_GT(burst->particleCount(), 40);

  // The Ref turns false once the object is destroyed, which the raw pointers glow and burst cannot
  // show.
  Ref<GameObject> alive = &flash;
  float lastIntensity = glow->intensity;
  for (int f = 0; f < 60 * 5 && alive; ++f) {
    frame();
    // The glow goes with its object, so it must not be read after the frame that removed the
    // flash.
    if (!alive) break;
    EXPECT_LE(glow->intensity, lastIntensity) << "a flash only dies away";
    lastIntensity = glow->intensity;
  }
  EXPECT_FALSE(alive) << "the flash never removed itself";
  EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(CarEffectsTest, TheShieldsAuraCracklesAndHumsWhileTheShieldLastsThenFadesAway) {
  // What the electro cassette does: shield on, the aura a metre above the car.
  gc->electricActive = true;
  GameObject* aura = Instantiate(gc->ElectroAura, gc->Car->transform().position() + Vec3(0, 1, 0),
                                 gc->Car->transform().rotation());
  ASSERT_TRUE(aura);
  // Keeping the world pose preserves the metre above the car; from here the aura moves with it.
  aura->transform().setParent(&gc->Car->transform(), /*keepWorld=*/true);
  gc->ElectroAuraSpawned = aura;
  Ref<GameObject> alive = aura;

  // The two start at opposite ends, so a first reading of 0.6 becomes both the lowest and the
  // highest.
  float lowest = 1.f, highest = 0.f;
  for (int f = 0; f < 120; ++f) {
    frame();
    const float k = aura->getComponent<content::SilhouetteGlow>()->intensity;
    lowest = std::min(lowest, k);
    highest = std::max(highest, k);
  }
  EXPECT_GT(aura->getComponent<content::SilhouetteGlow>()->shellCount(), 0);
  EXPECT_GT(highest - lowest, 0.2f) << "a steady glow does not crackle";
  auto* hum = aura->getComponent<AudioSource>();
  ASSERT_TRUE(hum);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_EQ(hum->clip->name(), "shieldHum");
  EXPECT_GT(hum->volume, 0.3f);
  EXPECT_GT(aura->getComponentInChildren<ParticleSystem>()->particleCount(), 0);

  gc->electricActive = false;  // the half-second tick ends the shield
  frame();
  ASSERT_TRUE(alive) << "it fades, it does not vanish";
  // Read after the shield has ended and compared one frame later, so the hum has to be falling
  // already and not merely stop when the aura goes.
  const float humBefore = hum->volume;
  frame();
  EXPECT_LT(hum->volume, humBefore);
  for (int f = 0; f < 120 && alive; ++f) frame();
  EXPECT_FALSE(alive) << "the aura stayed after the shield";
  EXPECT_FALSE(gc->ElectroAuraSpawned);
  EXPECT_EQ(Log::errorCount(), 0);
}

}  // namespace
