// Pictures of the cars and the road under a real window. Disabled in the normal
// run (it needs a display); take them with
//   xvfb-run -s "-screen 0 1280x720x24" build/tests/cassette_tests
//     --gtest_also_run_disabled_tests --gtest_filter='ModelShowcase*'
// (one command line).
// The PNGs go to $CH_SHOWCASE_DIR (default /tmp/showcase).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "content/scenes/ModelShowcase.h"
#include "engine/core/SceneManager.h"

namespace {

std::string outputDir() {
  const char* dir = std::getenv("CH_SHOWCASE_DIR");
  std::string d = dir && *dir ? dir : "/tmp/showcase";
  std::filesystem::create_directories(d);
  return d;
}

void shoot(const std::string& name, content::ShowcaseView view, int car) {
  engine::SceneManager::registerScene(
      name, [view, car](engine::Scene& s) { content::buildModelShowcase(s, view, car); });
  app::Options o;
  o.scene = name;
  o.seconds = 1.5;
  o.width = 1280;
  o.height = 720;
  const std::string file = outputDir() + "/" + name + ".png";
  std::filesystem::remove(file);
  o.screenshots.push_back({1.0, file});
  EXPECT_EQ(app::runGame(o), 0);
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST(ModelShowcase, DISABLED_TakesPictures) {
  const char* only = std::getenv("CH_SHOWCASE_CAR");
  const int car = only && *only ? std::atoi(only) : 0;
  shoot("showcase-start-car" + std::to_string(car), content::ShowcaseView::CarOnStart, car);
  shoot("showcase-highway-car" + std::to_string(car), content::ShowcaseView::OnHighway, car);
  shoot("showcase-roster", content::ShowcaseView::Roster, car);
  shoot("showcase-aerial", content::ShowcaseView::Aerial, car);
}

}  // namespace
