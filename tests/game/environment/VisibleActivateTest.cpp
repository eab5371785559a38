/*
 * Checks that a VisibleActivate object which was switched off is switched on again by a timed
 * check only when the main camera can see its position. SetUp puts that camera in the scene before
 * the object is made, and one test then runs the same frames for a place ahead, behind and to the
 * side.
 */
#include "game/environment/VisibleActivate.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class VisibleActivateTest : public testing_environment::EnvironmentFixture {
 protected:
  void SetUp() override {
    EnvironmentFixture::SetUp();
    BuildScope build(scene());
    GameObject& cam = scene().createObject("CarCamera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();  // at the origin, looking along +z
  }
};

TEST_F(VisibleActivateTest, AnObjectSwitchedOffComesBackOnlyWhereTheCameraSeesIt) {
  struct Case {
    const char* what;
    Vec3 at;
    bool comesBack;
  };
  // The side case has the depth of the first but lies 200 across, about 76 degrees off the
  // camera's axis.
  const Case cases[] = {{"ahead", {0.f, 0.f, 50.f}, true},
                        {"behind", {0.f, 0.f, -50.f}, false},
                        {"off to the side", {200.f, 0.f, 50.f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::VisibleActivate& v = make<game::VisibleActivate>(c.what, c.at);
    frames(1);  // starts while on
    EXPECT_TRUE(v.gameObject().activeSelf()) << "it never switches anything off";
    v.gameObject().setActive(false);
    frames(20);  // a third of a second: no check yet
    EXPECT_FALSE(v.gameObject().activeSelf());
    frames(15);  // past the half-second check
    EXPECT_EQ(v.gameObject().activeSelf(), c.comesBack);
  }
}

}  // namespace
