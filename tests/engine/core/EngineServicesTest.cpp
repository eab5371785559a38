/*
 * Checks that global engine state does not leak from one run or scene into the next. The first
 * test disturbs many services, calls EngineServices::resetAll and compares each with its start-up
 * value. The other two look at the layer collision matrix, which a scene load resets before the
 * scene's builder runs, so that only the builder's own settings remain. They cover immediate,
 * next-frame and asynchronous loads.
 */
#include "engine/core/EngineServices.h"

#include <gtest/gtest.h>

#include <array>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Its routine waits 1000 s, far longer than the frames run here, so it is still alive when the
// services are reset.
class Sleeper : public Behaviour {
  ENGINE_COMPONENT(Sleeper)
 public:
  Routine Long() { co_await WaitSeconds{1000.f}; }
};

// Copies the matrix into one mask per layer, so that two states can be compared with a single ==.
std::array<uint32_t, PhysicsLayers::kLayerCount> collisionMatrix() {
  std::array<uint32_t, PhysicsLayers::kLayerCount> rows{};
  for (int layer = 0; layer < PhysicsLayers::kLayerCount; ++layer)
    rows[static_cast<size_t>(layer)] = PhysicsLayers::mask(layer);
  return rows;
}

class EngineServicesTest : public testing_support::EngineFixture {};

// Whatever one test or run leaves behind, the next starts as a fresh program does.
TEST_F(EngineServicesTest, ResetAllPutsEveryServiceBackAsAtStartUp) {
  // Reset first, so that firstDraw is the first number after the start-up seed, whatever ran
  // earlier. The draw at the end is compared with it.
  EngineServices::resetAll();
  const float firstDraw = Random::value();

  Sleeper* sleeper = scene().createObject("Sleeper").addComponent<Sleeper>();
  sleeper->startRoutine(sleeper->Long());
  frames(30);
  // From here on each setting is moved off its start-up value, such as 640 by 480 against 1280 by
  // 720; one left at its default would prove nothing about the reset.
  Time::setTimeScale(0.5f);
  Time::setMaximumDeltaTime(0.05f);
  Input::pointerDown(Vec2(10.f, 20.f));
  Input::keyDown("Space");
  Input::setGamepadConnected(true);
  Screen::setSize(640, 480);
  Screen::setVSyncCount(0);
  DrawLists::ui().push_back(UiQuad{});
  DrawLists::billboards().push_back(Billboard{});
  PhysicsLayers::setCollision(3, 5, false);
  Random::seed(99);
  Random::queue({0.25});
  Application::quit();
  // Without a live routine at this point, the count of 0 after the reset would pass for nothing.
  ASSERT_GT(Routines::liveCount(), 0u);

  EngineServices::resetAll();

  EXPECT_FALSE(SceneManager::hasActiveScene());
  EXPECT_EQ(Routines::liveCount(), 0u);
  EXPECT_EQ(Time::frameCount(), 0u);
  EXPECT_EQ(Time::realtimeExact(), 0.0);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), static_cast<float>(Time::kMaximumDeltaTime));
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_FALSE(Input::keyHeld("Space"));
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::vSyncCount(), 1);
  EXPECT_TRUE(DrawLists::ui().empty());
  EXPECT_TRUE(DrawLists::billboards().empty());
  EXPECT_TRUE(PhysicsLayers::collides(3, 5));
  EXPECT_FALSE(Application::quitRequested());
  // Looked at before value() draws, so the draw cannot change the count being checked.
  EXPECT_EQ(Random::queued(), 0u);
  EXPECT_EQ(Random::value(), firstDraw) << "the generator is back at its start-up seed";
}

// A scene's builder starts from every layer touching every other, so no scene
// inherits the collision matrix of the one before it; what it sets itself holds.
TEST_F(EngineServicesTest, EverySceneLoadStartsFromAFreshCollisionMatrix) {
  SceneManager::registerScene("SetsItsOwn",
                              [](Scene&) { PhysicsLayers::setCollision(1, 2, false); });
  SceneManager::registerScene("SetsNothing", [](Scene&) {});
  PhysicsLayers::setCollision(3, 5, false);

  SceneManager::loadImmediately("SetsItsOwn");
  EXPECT_TRUE(PhysicsLayers::collides(3, 5));
  // The builder set the pair as (1, 2); asking for (2, 1) shows that the setting holds in both
  // directions.
  EXPECT_FALSE(PhysicsLayers::collides(2, 1));

  // This load is not done on the spot as loadImmediately is; the scene is active after the next
  // frame.
  SceneManager::loadScene("SetsNothing");
  frames(1);
  ASSERT_EQ(SceneManager::activeScene().name(), "SetsNothing");
  EXPECT_TRUE(PhysicsLayers::collides(1, 2));

  auto load = SceneManager::loadSceneAsync("SetsItsOwn");
  // Gives the load at most five frames, so one that never finishes fails the assert below instead
  // of hanging the run.
  for (int i = 0; i < 5 && !load->isDone; ++i) frames(1);
  ASSERT_TRUE(load->isDone);
  EXPECT_FALSE(PhysicsLayers::collides(1, 2));
}

// The game's scene builds the same matrix however the one before it was left.
TEST_F(EngineServicesTest, TheGamesSceneBuildsTheSameMatrixOnEveryLoad) {
  content::registerScenes();
  SceneManager::loadImmediately("KVR_SampleScene");
  // Taken after the first load as the reference; the second load has to match it from a spoiled
  // matrix.
  const auto built = collisionMatrix();
  // Switches off one pair for each layer, such as 0 with 7, so that no row is left untouched. The
  // remainder wraps the partner back into range.
  for (int layer = 0; layer < PhysicsLayers::kLayerCount; ++layer)
    PhysicsLayers::setCollision(layer, (layer + 7) % PhysicsLayers::kLayerCount, false);
  SceneManager::loadImmediately("KVR_SampleScene");
  EXPECT_EQ(collisionMatrix(), built);
}

}  // namespace
