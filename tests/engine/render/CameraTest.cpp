/*
 * Checks the camera's conversions between world, viewport and screen points, and which camera
 * counts as the main one. Viewport x and y run from 0 to 1 across the picture, screen x and y are
 * in pixels, and z is in both the distance ahead of the camera. Most tests send a point through
 * one conversion and compare it with its inverse, a ray or the matrices. The screen size is shared
 * state that the conversions read, so tests that depend on it set it before they convert.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Camera;
using engine::Vec3;

class CameraTest : public testing_render::RenderFixture {
 protected:
  // Gives a camera on a new object in the fixture's scene. The object stays there until the scene
  // destroys it, and the returned reference is good only that long.
  Camera& makeCamera(const std::string& name, Vec3 position, Vec3 euler, float fov) {
    engine::GameObject& o = scene().createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    auto* c = o.addComponent<Camera>();
    c->fieldOfView = fov;
    return *c;
  }
};

void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ViewportAndScreenRoundTripsAtSeveralSizesAndFieldsOfView) {
  struct Case {
    int width, height;
    float fov;
    Vec3 euler;
  };
  const Case cases[] = {{1280, 720, 60.f, {0, 0, 0}},
                        {640, 360, 8.f, {10, 30, 0}},
                        {1080, 1920, 90.f, {-20, 200, 5}},
                        {3840, 2160, 29.f, {45, -90, 12}},
                        {16, 16, 150.f, {0, 0, 0}}};
  // Besides the centre these take two opposite corners and depths from 0.4 to 250, so that an
  // error in aspect or in depth scaling shows up.
  const Vec3 viewportPoints[] = {{0.5f, 0.5f, 10.f},
                                 {0.f, 0.f, 1.f},
                                 {1.f, 1.f, 250.f},
                                 {0.1f, 0.9f, 3.5f},
                                 {0.75f, 0.2f, 0.4f}};
  for (const Case& c : cases) {
    engine::Screen::setSize(c.width, c.height);
    Camera& cam = makeCamera("cam", {3.f, 2.f, -7.f}, c.euler, c.fov);
    for (const Vec3& v : viewportPoints) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fov " << c.fov << " v "
                                      << v.x << "," << v.y << "," << v.z);
      const Vec3 world = cam.viewportToWorldPoint(v);
      // z is the distance in front of the camera along its forward.
      EXPECT_NEAR(glm::dot(world - cam.transform().position(), cam.transform().forward()), v.z,
                  1e-3f * v.z);
      expectNear(cam.worldToViewportPoint(world), v, 1e-3f);
      const Vec3 screen = cam.worldToScreenPoint(world);
      // Pixels are the viewport fraction times the size: 0.75 across 1280 is 960. The tolerance is
      // a thousandth of the width.
      EXPECT_NEAR(screen.x, v.x * c.width, 1e-3f * c.width);
      EXPECT_NEAR(screen.y, v.y * c.height, 1e-3f * c.height);
      // World error grows with distance, so the tolerance does too: 0.5 at a depth of 250, but no
      // less than 0.002 close up.
      expectNear(cam.screenToWorldPoint(screen), world, 2e-3f * std::max(1.f, v.z));
    }
    // The next case makes its own camera, so this one goes first; cam must not be used after this.
    scene().destroyAll();
  }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPointSeenThere) {
  const float fovs[] = {8.f, 29.f, 65.f, 120.f};
  const Vec3 targets[] = {{0.f, 0.f, 20.f}, {4.f, -1.f, 9.f}, {-30.f, 12.f, 120.f}};
  for (float fov : fovs) {
    engine::Screen::setSize(1097, 617);
    Camera& cam = makeCamera("cam", {0.f, 1.5f, -4.f}, {5.f, 10.f, 0.f}, fov);
    for (const Vec3& target : targets) {
      const Vec3 screen = cam.worldToScreenPoint(target);
      // A point level with the camera or behind it is not seen through any pixel, so there is no
      // ray to compare.
      if (screen.z <= 0.f) continue;
      const engine::Ray ray = cam.screenPointToRay(screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      // The ray starts on the near plane and hits the target.
      EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()),
                  cam.nearClipPlane, 1e-4f);
      // The direction has length 1, so this dot product is the distance along the ray to the point
      // nearest the target. If the ray passes through the target, that point is the target.
      const float along = glm::dot(target - ray.origin, ray.direction);
      expectNear(ray.getPoint(along), target, 2e-3f * glm::length(target));
    }
    scene().destroyAll();
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& cam = makeCamera("cam", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 60.f);
  EXPECT_LT(cam.worldToViewportPoint({0.f, 0.f, -5.f}).z, 0.f);
  const Vec3 ahead = cam.worldToViewportPoint({0.f, 0.f, 5.f});
  expectNear(ahead, {0.5f, 0.5f, 5.f}, 1e-5f);
  // +x is right and +y is up on the screen.
  EXPECT_GT(cam.worldToViewportPoint({1.f, 0.f, 5.f}).x, 0.5f);
  EXPECT_GT(cam.worldToViewportPoint({0.f, 1.f, 5.f}).y, 0.5f);
}

TEST_F(CameraTest, ProjectionMatchesTheViewportMaths) {
  // What the GPU draws (view and projection matrices) lands where the maths says.
  engine::Screen::setSize(800, 600);
  Camera& cam = makeCamera("cam", {2.f, 3.f, -5.f}, {15.f, -25.f, 4.f}, 47.f);
  const Vec3 world{-1.f, 0.5f, 12.f};
  // The view matrix applies first, then the projection. Dividing by w gives -1 to 1 across the
  // picture, and halving and adding 0.5 turns that into viewport units; w itself is the depth
  // ahead of the camera.
  const engine::Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * engine::Vec4(world, 1.f);
  const Vec3 v = cam.worldToViewportPoint(world);
  EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
  EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
  EXPECT_NEAR(clip.w, v.z, 1e-3f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedEnabledActiveOne) {
  Camera& plain = makeCamera("plain", {}, {}, 60.f);
  EXPECT_EQ(Camera::main(), &plain);
  Camera& tagged = makeCamera("tagged", {}, {}, 60.f);
  tagged.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
  // Enabled again, so that the inactive object alone is what rules the tagged camera out next.
  tagged.setEnabled(true);
  tagged.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), &plain);
  // The tagged camera's object is still inactive, so once the plain one is gone no camera
  // qualifies and the answer is null.
  scene().destroy(plain.gameObject());
  scene().flushDestroyed();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
