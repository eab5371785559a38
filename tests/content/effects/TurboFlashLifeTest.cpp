// The turbo's flash on its own: a glow that dies away, at a quarter of its
// strength when the player asked for less flashing.
#include "content/effects/TurboFlashLife.h"

#include <vector>

#include "content/effects/SilhouetteGlow.h"
#include "game/menus/PlayerSettings.h"
#include "tests/engine/ui/FrameFixture.h"

using namespace engine;

namespace {

class TurboFlashLifeTest : public testing_support::FrameFixture {
 protected:
  // The glow's intensity over the flash's first frames.
  std::vector<float> run(int frames) {
    GameObject& o = scene().createObject("TurboInitFlash");
    auto* glow = o.addComponent<content::SilhouetteGlow>();  // no car: it lights no shell
    o.addComponent<content::TurboFlashLife>();
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      step(1);
      seen.push_back(glow->intensity);
    }
    return seen;
  }
};

TEST_F(TurboFlashLifeTest, ReduceFlashingLeavesAQuarterOfTheTurbosFlash) {
  const std::vector<float> full = run(20);
  ASSERT_GT(full.front(), 0.8f) << "bright at once";
  auto* settings = scene().createObject("PlayerSettings").addComponent<game::PlayerSettings>();
  settings->SetReduceFlashing(true);
  const std::vector<float> reduced = run(20);
  for (size_t i = 0; i < full.size(); ++i) EXPECT_NEAR(reduced[i], 0.25f * full[i], 1e-5f) << i;
}

}  // namespace
