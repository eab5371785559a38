// The HUD of the real game scene, headless, at three screen shapes: nothing on
// it covers anything else in the menu, during play and on the results, and the
// reason a run ended reads half a second after the end and names the results.
#include "content/ui/SampleHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessDevices.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/score/ScoreKeeping.h"
#include "support/CarTap.h"
#include "support/EngineFixture.h"
#include "tests/support/NoTraffic.h"

namespace {

using namespace engine;

struct Box {
  std::string name;
  const GameObject* owner = nullptr;
  Vec2 min{0.f}, max{0.f};  // screen pixels
};

bool isAncestor(const GameObject& a, const GameObject& b) {
  for (const Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

std::string pathOf(const GameObject& o) {
  std::string p = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name() + "/" + p;
  return p;
}

// What the player sees of the HUD now: the ink of every text and the panels of
// the buttons (full-screen overlays and the clear screen halves left out).
std::vector<Box> visibleHud() {
  std::vector<Box> out;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (Text* t : FindObjectsOfType<Text>()) {
    if (!t->enabled() || t->text.empty() || t->color.a < 0.05f) continue;
    const float px = static_cast<float>(t->fontSize) * t->transform().lossyScale().x;
    const TextLayoutResult& layout = t->lastLayout();
    size_t g = 0;
    for (size_t line = 0; line < layout.lines.size(); ++line) {
      while (g < layout.glyphs.size() && layout.glyphs[g].line < static_cast<int>(line)) ++g;
      if (g >= layout.glyphs.size() || layout.lines[line].width <= 0.f) continue;
      const float x = layout.glyphs[g].pen.x, base = layout.lines[line].baseline;
      // Capitals from the baseline up; a little below for the odd descender.
      out.push_back({pathOf(t->gameObject()) + " \"" + t->text.substr(0, 24) + "\"",
                     &t->gameObject(), Vec2(x, base - 0.1f * px),
                     Vec2(x + layout.lines[line].width, base + 0.7f * px)});
    }
  }
  for (Image* i : FindObjectsOfType<Image>()) {
    auto* rect = i->gameObject().getComponent<RectTransform>();
    if (!i->enabled() || i->color.a < 0.05f || !rect) continue;
    const Vec2 a = rect->screenMin(), b = rect->screenMax();
    if ((b.x - a.x) * (b.y - a.y) > 0.3f * w * h) continue;
    out.push_back({pathOf(i->gameObject()), &i->gameObject(), a, b});
  }
  return out;
}

// Every pair of boxes that overlap (beyond a pixel), and every box off the screen.
std::vector<std::string> clashes(const std::vector<Box>& boxes) {
  std::vector<std::string> out;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    if (a.min.x < -1.f || a.min.y < -1.f || a.max.x > w + 1.f || a.max.y > h + 1.f)
      out.push_back(a.name + " runs off the screen");
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      if (a.owner == b.owner || isAncestor(*a.owner, *b.owner) || isAncestor(*b.owner, *a.owner))
        continue;  // a button's label on its panel, the lines of one text
      const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
      const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
      if (dx > 1.f && dy > 1.f) out.push_back(a.name + " covers " + b.name);
    }
  }
  return out;
}

struct ScreenShape {
  const char* name;
  int width, height;
};
const ScreenShape kShapes[] = {{"16:9", 1920, 1080}, {"4:3", 1024, 768}, {"21:9", 1680, 720}};

class SampleHudTest : public testing_support::EngineFixture {
 protected:
  void open(const ScreenShape& shape, double fps = 60.0) {
    prefs = std::filesystem::temp_directory_path() / "ch-hud-layout-prefs.json";
    std::filesystem::remove(prefs);
    Preferences::open(prefs.string());
    Screen::setSize(shape.width, shape.height);
    content::registerScenes();
    SceneManager::loadImmediately("KVR_SampleScene");
    loop.addSystem(&devices);
    loop.addSystem(&tap);
    frameTime = 1.0 / fps;
    gc = FindObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    // The test stages its own messages and its own end: no traffic to add to them.
    testing_support::keepTrafficOff(*gc);
  }
  void close() {
    loop.removeSystem(&tap);
    loop.removeSystem(&devices);
    SceneManager::shutdown();
    std::filesystem::remove(prefs);
  }
  void runFor(double seconds) {
    const double end = Time::realtimeExact() + seconds - 1e-9;
    while (Time::realtimeExact() < end) {
      loop.frame(frameTime);
      ASSERT_FALSE(loop.faulted()) << loop.faultMessage();
    }
  }
  void tapTheCar() {
    tap.wanted = true;
    runFor(0.1);
  }
  void runUntilPlaying() {
    for (int f = 0; f < 60 * 20 && gc->MainGameState != game::states::kPlaying; ++f)
      runFor(frameTime);
    ASSERT_EQ(gc->MainGameState, game::states::kPlaying);
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
  }

  std::filesystem::path prefs;
  app::HeadlessDevices devices;
  testing_support::CarTap tap;
  game::GameController* gc = nullptr;
  double frameTime = 1.0 / 60.0;
};

TEST_F(SampleHudTest, NothingCoversAnythingInTheMenuInPlayAndOnTheResults) {
  for (const ScreenShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    open(shape);
    // The menu with both of its messages up (at 3 and 5 seconds).
    runFor(5.6);
    EXPECT_EQ(clashes(visibleHud()), std::vector<std::string>{})
        << "menu" << joined(clashes(visibleHud()));

    tapTheCar();
    runUntilPlaying();
    runFor(6.0);  // the countdown shows from the fifth second played
    // A busy moment: a turbo's "+5" and three messages at once, the longest one among them.
    gc->SmallTextAPop("+5");
    gc->CentralTextAPop("ROAD BLOCK AHEAD!", 1);
    runFor(0.3);
    gc->CentralTextAPop("NEAR MISS!", 0);
    gc->CentralTextAPop("COLLECT MORE NEON CASSETTES TO UNLOCK MORE CARS!", 1);
    runFor(0.9);
    const auto play = clashes(visibleHud());
    EXPECT_EQ(play, std::vector<std::string>{}) << "play" << joined(play);

    gc->MainGameState = game::states::kGameOver;  // a crash
    gc->TriggerSlowmo();
    gc->BigTextPop("CRASHED!");
    runFor(0.5);
    const auto end = clashes(visibleHud());
    EXPECT_EQ(end, std::vector<std::string>{}) << "end" << joined(end);
    runFor(7.5);  // the results have counted up
    const auto results = clashes(visibleHud());
    EXPECT_EQ(results, std::vector<std::string>{}) << "results" << joined(results);
    ASSERT_TRUE(Find("PreviousHighscore")) << "the results are not all up";
    for (const char* hint : {"SteerLeftHint", "TurboHint"})
      EXPECT_FALSE(Find(hint)) << hint << " is still up over the results";
    close();
  }
}

// Half a real second after the end, at a high and at a low frame rate, the big
// text still stands out: mostly opaque, a colour far from the white flash, on a
// dark rim; the results then carry the same words as their heading.
TEST_F(SampleHudTest, TheReasonTheRunEndedReadsAndHeadsTheResults) {
  struct Case {
    const char* reason;
    double fps;
  };
  const Case cases[] = {
      {"OUT OF TIME!", 60.0}, {"OUT OF TIME!", 10.0}, {"CRASHED!", 60.0}, {"BUSTED!", 12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reason) + " at " + std::to_string(c.fps) + " fps");
    open(kShapes[0], c.fps);
    runFor(1.0);
    tapTheCar();
    runUntilPlaying();
    if (std::string(c.reason) == "OUT OF TIME!") {
      for (int f = 0; f < 60 * 40 && gc->MainGameState == game::states::kPlaying; ++f)
        runFor(frameTime);
    } else {
      runFor(3.0);
      gc->MainGameState = game::states::kGameOver;  // what a crash or a roadblock does
      gc->TriggerSlowmo();
      gc->BigTextPop(c.reason);
    }
    ASSERT_EQ(gc->MainGameState, game::states::kGameOver);
    ASSERT_TRUE(gc->TextPopA);
    Text& big = *gc->TextPopA->getComponent<Text>();
    EXPECT_EQ(big.text, c.reason);
    const double end = Time::realtimeExact();
    while (Time::realtimeExact() < end + 0.5 - 1e-9) {
      runFor(frameTime);
      // The heading waits to be typed: it never shows all of itself at once.
      if (GameObject* heading = Find("ResultsHeading")) {
        const Text& title = *heading->getComponent<Text>();
        EXPECT_TRUE(!title.enabled() || title.text.empty()) << title.text;
      }
    }
    ASSERT_TRUE(gc->TextPopA);
    EXPECT_GT(big.color.a, 0.6f);
    const float fromWhite = std::sqrt((1.f - big.color.r) * (1.f - big.color.r) +
                                      (1.f - big.color.g) * (1.f - big.color.g) +
                                      (1.f - big.color.b) * (1.f - big.color.b));
    EXPECT_GT(fromWhite, 0.8f) << "too close to the flash's white";
    EXPECT_GE(big.outlineWidth * big.transform().lossyScale().x, 3.f) << "rim in screen pixels";
    EXPECT_LT(big.outlineColor.r + big.outlineColor.g + big.outlineColor.b, 0.3f);
    auto* flash = Find("FlashAnim")->getComponent<RawImage>();
    EXPECT_TRUE(!flash->enabled() || flash->color.a < 0.25f)
        << "the flash still blinds: " << flash->color.a;

    runFor(6.0);
    GameObject* heading = Find("ResultsHeading");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->getComponent<Text>()->text, c.reason);
    close();
  }
}

}  // namespace
