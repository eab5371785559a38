// Pictures of the four cassette kinds on the highway at night and of a pickup
// burst, under a real window. Disabled in the normal run (it needs a display);
// take them with
//   xvfb-run -s "-screen 0 1280x720x24" build/tests/cassette_tests
//     --gtest_also_run_disabled_tests --gtest_filter='CassetteShowcase*'
// (one command line). The PNGs go to $CH_SHOWCASE_DIR (default /tmp/showcase).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "content/pickups/CassetteTemplates.h"
#include "content/scenes/ModelShowcase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/world/HighwayLayout.h"

namespace {

using engine::Vec3;

constexpr float kBurstAt = 0.8f;  // seconds into the scene the burst goes off

// Lets its first child go off a moment into the scene, once the frames run at their pace.
class GoOffAt : public engine::Behaviour {
  ENGINE_COMPONENT(GoOffAt)
 public:
  float at = 0.5f;  // seconds of game time
  void update() override {
    if (engine::Time::time() >= at && transform().childCount() > 0)
      transform().child(0)->gameObject().setActive(true);
  }
};

std::string outputDir() {
  const char* dir = std::getenv("CH_SHOWCASE_DIR");
  std::string d = dir && *dir ? dir : "/tmp/showcase";
  std::filesystem::create_directories(d);
  return d;
}

// The car on lane 3 seen from behind, and ahead of it one cassette of each kind,
// each on its own lane, as the road builder's window shows them in play.
void cassettesAhead(engine::Scene& s, bool withBurst) {
  content::buildModelShowcase(s, content::ShowcaseView::OnHighway, 0);
  const engine::GameObject* start = nullptr;
  for (const auto& o : s.objects())
    if (o->name() == "StartPiece0") start = o.get();
  ASSERT_TRUE(start);
  const engine::Transform& road = start->transform();
  const char* names[] = {"Cassette", "CassetteGold", "CassetteNeon", "CassetteElectro"};
  for (int kind = 0; kind < 4; ++kind) {
    engine::GameObject& c = content::buildCassetteLooks(s, kind, names[kind]);
    const float along = withBurst ? 130.f : 131.f + 5.f * static_cast<float>(kind);
    const float lane = game::highway::laneCentre(withBurst ? 3 : kind + 1);
    c.transform().setPosition(road.transformPoint({along, lane, 2.f}));
    // Its face turned toward the camera behind the car, a little to one side.
    const Vec3 back = -road.transformDirection({1.f, 0.f, 0.f});
    c.transform().setForward(engine::QuatMath::Euler(0.f, kind % 2 ? 28.f : -28.f, 0.f) * back);
    c.transform().setLocalScale(Vec3(2.f));
    if (withBurst) {
      c.setActive(kind == 1);
      if (kind == 1) {
        engine::GameObject& fuse = s.createObject("Fuse");
        fuse.addComponent<GoOffAt>()->at = kBurstAt;
        engine::GameObject* burst = engine::Instantiate(content::burstTemplate(1, nullptr));
        burst->transform().setParent(&fuse.transform(), false);
        burst->transform().setPosition(c.transform().position());
        burst->setActive(false);
      }
    }
  }
}

void shoot(const std::string& name, bool withBurst, double at) {
  engine::SceneManager::registerScene(
      name, [withBurst](engine::Scene& s) { cassettesAhead(s, withBurst); });
  app::Options o;
  o.scene = name;
  o.seconds = at + 0.5;
  o.width = 1280;
  o.height = 720;
  const std::string file = outputDir() + "/" + name + ".png";
  std::filesystem::remove(file);
  o.screenshots.push_back({at, file});
  EXPECT_EQ(app::runGame(o), 0);
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST(CassetteShowcase, DISABLED_TakesPictures) {
  shoot("cassettes-on-the-road", false, 1.0);
  shoot("cassette-pickup-burst", true, kBurstAt + 0.2);
}

}  // namespace
