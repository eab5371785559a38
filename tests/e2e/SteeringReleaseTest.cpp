// The real game scene, headless, played through the devices' own events: the
// mouse, a finger, the keys and the gamepad all end up as the one pointer, and with
// each of them a tap on the car asks for a turbo without steering, a held half
// steers, and letting go leaves the steering at 0 at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/KeyControls.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

enum class Device { Mouse, Finger, Key, Gamepad };
enum class Aim { Car, LeftHalf };

// The input stage of a window, minus the window: each frame starts afresh and the
// events queued for it go through the devices' translation.
class Hands : public EngineSystem {
 public:
  Hands() { devices_.setWindowSize(kWidth, kHeight); }
  void input() override {
    Input::beginFrame();
    for (const SDL_Event& e : queued_) devices_.handle(e);
    queued_.clear();
  }
  void queue(const SDL_Event& e) { queued_.push_back(e); }

 private:
  DeviceInput devices_;
  std::vector<SDL_Event> queued_;
};

// Where a finger or the mouse goes for the car: the point the keys use too, a
// little above the tap target's base. Pixels from the bottom left.
Vec2 carOnScreen() {
  GameObject* target = Find("CarClickTarget");
  Camera* cam = Camera::main();
  if (!target || !cam) return Vec2(-1.f);
  const Vec3 p = target->transform().position() + target->transform().up() * 0.7f;
  const Vec3 s = cam->worldToScreenPoint(p);
  return Vec2(s.x, s.y);
}

SDL_Event event(Device device, Aim aim, bool down) {
  SDL_Event e{};
  const Vec2 at = aim == Aim::Car ? carOnScreen() : Vec2(kWidth * 0.25f, kHeight * 0.5f);
  switch (device) {
    case Device::Mouse:
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(kHeight - at.y);  // window rows run down
      break;
    case Device::Finger:
      e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
      e.tfinger.fingerId = 7;
      e.tfinger.x = at.x / kWidth;
      e.tfinger.y = 1.f - at.y / kHeight;
      break;
    case Device::Key:
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = aim == Aim::Car ? SDLK_SPACE : SDLK_LEFT;
      break;
    case Device::Gamepad:
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button =
          aim == Aim::Car ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
      break;
  }
  return e;
}

class SteeringReleaseTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefs = std::filesystem::temp_directory_path() /
            ("ch-steering-release-test-prefs-" + std::to_string(getpid()) + ".json");
    content::registerScenes();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove(prefs);
  }
  // A fresh game scene with fresh devices.
  void freshScene() {
    EngineFixture::SetUp();
    std::filesystem::remove(prefs);
    start();
  }
  // The same with the preferences as the test stored them.
  void freshSceneKeepingPrefs() {
    EngineFixture::SetUp();
    start();
  }
  void start() {
    Preferences::open(prefs.string());
    Screen::setSize(kWidth, kHeight);
    Random::seed(3);
    hands = std::make_unique<Hands>();
    keys = std::make_unique<app::KeyControls>();
    frames = std::make_unique<FrameLoop>();
    frames->addSystem(hands.get());
    frames->addSystem(keys.get());  // keys and the gamepad press the pointer, as in a window
    SceneManager::loadImmediately("KVR_SampleScene");
  }
  void frame() {
    frames->frame(1.0 / 60.0);
    ASSERT_FALSE(frames->faulted()) << frames->faultMessage();
  }
  void press(Device d, Aim a) {
    hands->queue(event(d, a, true));
    frame();
  }
  void letGo(Device d, Aim a) {
    hands->queue(event(d, a, false));
    frame();
  }

  std::filesystem::path prefs;
  std::unique_ptr<Hands> hands;
  std::unique_ptr<app::KeyControls> keys;
  std::unique_ptr<FrameLoop> frames;
};

TEST_F(SteeringReleaseTest, EveryDeviceTapsTheCarWithoutSteeringAndLetsGoOfAHeldHalfAtOnce) {
  const struct {
    Device device;
    const char* name;
  } cases[] = {{Device::Mouse, "mouse"},
               {Device::Finger, "finger"},
               {Device::Key, "keys"},
               {Device::Gamepad, "gamepad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshScene();
    auto* gc = FindObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    for (int i = 0; i < 60; ++i) frame();

    // The tap on the car in the menu starts the run.
    press(c.device, Aim::Car);
    letGo(c.device, Aim::Car);
    ASSERT_EQ(gc->MainGameState, game::states::kIntroAnim);
    for (int i = 0; i < 60 * 15 && gc->MainGameState != game::states::kPlaying; ++i) frame();
    ASSERT_EQ(gc->MainGameState, game::states::kPlaying);
    for (int i = 0; i < 30; ++i) frame();
    game::KVR_Drivetrain* drive = gc->drivetrain.get();
    ASSERT_TRUE(drive);

    // A turbo tap: asked for, and the steering never moves, held or released.
    bool asked = false;
    press(c.device, Aim::Car);
    asked |= drive->inputTurbo == 1.f;
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(gc->steering, 0.f) << "frame " << i << " on the car";
      frame();
      asked |= drive->inputTurbo == 1.f;
    }
    letGo(c.device, Aim::Car);
    EXPECT_TRUE(asked) << "the tap on the car asked for no turbo";
    for (int i = 0; i < 60; ++i) {
      frame();
      ASSERT_EQ(gc->steering, 0.f) << "frame " << i << " after the tap";
      ASSERT_EQ(drive->inputSteering, 0.f) << "frame " << i << " after the tap";
    }

    // A held half steers; letting go leaves the steering at 0 within a frame.
    press(c.device, Aim::LeftHalf);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(drive->inputSteering, -0.8f, 1e-3f);
    letGo(c.device, Aim::LeftHalf);
    EXPECT_EQ(gc->steering, 0.f);
    frame();
    EXPECT_NEAR(drive->inputSteering, 0.f, 0.02f);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_NEAR(drive->inputSteering, 0.f, 1e-3f);

    // And a car tap right after it asks again without steering.
    press(c.device, Aim::Car);
    letGo(c.device, Aim::Car);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(gc->steering, 0.f);
    EXPECT_NEAR(drive->inputSteering, 0.f, 1e-3f);
    SceneManager::shutdown();
  }
}

// The settings' steering shares: a held key steers by the keys' share, the gamepad
// by its own, and a finger or the mouse in full, whatever the shares are.
TEST_F(SteeringReleaseTest, TheKeysAndTheGamepadSteerByTheirStoredShares) {
  const struct {
    Device device;
    const char* name;
    float share;
  } cases[] = {{Device::Mouse, "mouse", 1.f},
               {Device::Finger, "finger", 1.f},
               {Device::Key, "keys", 0.5f},
               {Device::Gamepad, "gamepad", 1.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Preferences::setFloat("keysteering", 0.5f);
    Preferences::setFloat("padsteering", 1.25f);
    ASSERT_TRUE(Preferences::save());
    freshSceneKeepingPrefs();
    auto* gc = FindObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    for (int i = 0; i < 60; ++i) frame();
    press(c.device, Aim::Car);
    letGo(c.device, Aim::Car);
    for (int i = 0; i < 60 * 15 && gc->MainGameState != game::states::kPlaying; ++i) frame();
    ASSERT_EQ(gc->MainGameState, game::states::kPlaying);
    for (int i = 0; i < 30; ++i) frame();
    game::KVR_Drivetrain* drive = gc->drivetrain.get();
    ASSERT_TRUE(drive);

    press(c.device, Aim::LeftHalf);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(drive->inputSteering, -0.8f * c.share, 1e-3f);
    letGo(c.device, Aim::LeftHalf);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_NEAR(drive->inputSteering, 0.f, 1e-3f);
    SceneManager::shutdown();
  }
}

}  // namespace
