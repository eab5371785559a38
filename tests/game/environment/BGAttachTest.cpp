/*
 * Moves and turns the look anchor through three poses and checks after each that the hills stand
 * at the same world offset with an unchanged world rotation. Being a child, the hills would swing
 * round with the anchor unless the component placed them again.
 */
#include "game/environment/BGAttach.h"

#include <gtest/gtest.h>

#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class BGAttachTest : public testing_environment::EnvironmentFixture {};

TEST_F(BGAttachTest, TheSilhouettesKeepTheirOffsetAndWorldTurnWhateverTheCameraDoes) {
  game::BGAttach* hills = nullptr;
  GameObject* look = nullptr;
  {
    BuildScope build(scene());
    look = &scene().createObject("MidLook");
    look->transform().setPosition({5.f, 1.f, 14.f});
    hills = scene().createObject("Hills").addComponent<game::BGAttach>();
  }
  // No frame has run at this point, so the attachment cannot wait for a first update.
  EXPECT_EQ(hills->transform().parent(), &look->transform()) << "a child from its creation";
  struct Step {
    Vec3 position;
    Vec3 euler;
  };
  const Step steps[] = {{{5.f, 1.f, 14.f}, {0.f, 0.f, 0.f}},
                        {{800.f, 30.f, -2400.f}, {0.f, 135.f, 0.f}},
                        {{-40.f, -12.f, 60.f}, {4.f, -80.f, 2.f}}};
  for (const Step& s : steps) {
    look->transform().setPosition(s.position);
    look->transform().setEulerAngles(s.euler);
    frames(1);
    // For the first pose, 5, 1, 14, the hills belong at -295, -59, -286.
    EXPECT_LT(
        glm::distance(hills->transform().position(), s.position + Vec3(-300.f, -60.f, -300.f)),
        1e-3f);
    EXPECT_LT(degreesBetween(hills->transform().rotation(), QuatMath::Euler(-90.f, 0.f, 0.f)),
              0.01f);
  }
}

}  // namespace
