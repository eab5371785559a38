/*
 * Turns one camera to a slanted pose and checks, for one billboard after another, which camera
 * directions its forward and up follow. Each billboard is made after the camera, takes it as its
 * reference while being built, gets its axis and face, and is turned by the next frame.
 */
#include "game/environment/BillBoard.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/environment/EnvironmentFixture.h"

using namespace engine;
using game::BillBoard;

namespace {

class BillBoardTest : public testing_environment::EnvironmentFixture {};

TEST_F(BillBoardTest, FacesTheCameraPlaneWithItsUpAlongTheChosenAxis) {
  GameObject* cam = nullptr;
  {
    BuildScope build(scene());
    cam = &scene().createObject("CarCamera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setEulerAngles({10.f, 60.f, 5.f});
  }
  struct Case {
    BillBoard::Axis axis;
    bool reverseFace;
    Vec3 forward;  // in the camera's frame
    Vec3 up;
  };
  const Case cases[] = {{BillBoard::Axis::up, false, {0, 0, -1}, {0, 1, 0}},
                        {BillBoard::Axis::down, false, {0, 0, -1}, {0, -1, 0}},
                        {BillBoard::Axis::right, false, {0, 0, -1}, {1, 0, 0}},
                        {BillBoard::Axis::up, true, {0, 0, 1}, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    BillBoard& b = make<BillBoard>("Halo", {30.f, 4.f, 70.f});
    EXPECT_EQ(b.referenceCamera.get(), cam->getComponent<Camera>());
    b.axis = c.axis;
    b.reverseFace = c.reverseFace;
    frames(1);
    const Quat r = cam->transform().rotation();
    // The camera's rotation brings the expected vector into world space; the plain case 0, 0, -1
    // is the reverse of the camera's own forward.
    EXPECT_LT(glm::distance(b.transform().forward(), r * c.forward), 1e-4f);
    EXPECT_LT(glm::distance(b.transform().up(), r * c.up), 1e-4f);
    Destroy(&b.gameObject());
  }
}

}  // namespace
