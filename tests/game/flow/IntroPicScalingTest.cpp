#include "game/flow/IntroPicScaling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

class IntroPicScalingTest : public testing_support::EngineFixture {};

// The growth follows the physics steps, not the frames: the same each step at any frame rate.
TEST_F(IntroPicScalingTest, GrowsEveryAxisByAFixedAmountPerPhysicsStep) {
  for (double dt : {1.0 / 30.0, 1.0 / 144.0}) {
    SCOPED_TRACE(dt);
    Time::reset();
    GameObject& picture = scene().createObject("IntroPic");
    picture.transform().setLocalScale({2.f, 1.f, 0.5f});
    picture.addComponent<IntroPicScaling>();
    frames(static_cast<int>(std::lround(1.0 / dt)), dt);  // one second: 50 steps of 0.02 s
    const Vec3 grown = picture.transform().localScale() - Vec3(2.f, 1.f, 0.5f);
    EXPECT_NEAR(grown.x, 0.025f, 0.0006f);
    EXPECT_NEAR(grown.y, grown.x, 1e-5f);
    EXPECT_NEAR(grown.z, grown.x, 1e-5f);
    Destroy(&picture);
    frames(1);
  }
}

}  // namespace
