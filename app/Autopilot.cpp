#include "app/Autopilot.h"

#include "content/road/HighwaySegments.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"

namespace app {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kPlayerCarLayer = 11;
constexpr int kLane = 2;           // the lane the bot keeps
constexpr float kTolerance = 0.5f;  // metres off the lane's centre before a tap
constexpr float kLookAhead = 0.8f;  // seconds of drift taken into account

}  // namespace

float Autopilot::laneOffset(const Vec3& p) {
  engine::RaycastHit hit;
  const uint32_t notTheCar = engine::PhysicsLayers::kAllLayers & ~(1u << kPlayerCarLayer);
  if (!engine::Physics::raycast(p + Vec3(0.f, 3.f, 0.f), Vec3(0.f, -1.f, 0.f), 8.f, notTheCar,
                                hit) ||
      !hit.collider || hit.collider->gameObject().name() != "RoadSurface" ||
      !hit.collider->transform().parent())
    return 0.f;
  // The surface lies in the segment's road space: x right of the road's centre.
  const Vec3 local = hit.collider->transform().parent()->inverseTransformPoint(p);
  return local.x - content::laneCentre(kLane);
}

void Autopilot::tapCar() {
  engine::GameObject* target = engine::Find("CarClickTarget");
  engine::Camera* cam = engine::Camera::main();
  if (!target || !cam) return;
  const Vec3 s = cam->worldToScreenPoint(target->transform().position() +
                                         target->transform().up() * 0.7f);
  if (s.z <= 0.f) return;
  Input::pointerDown(Vec2(s.x, s.y));
  tapDown_ = true;
}

void Autopilot::keepLane(const Vec3& carPosition) {
  const float offset = laneOffset(carPosition);
  if (holding_ != 0 && frame_ >= releaseFrame_) {
    Input::pointerUp();
    holding_ = 0;
  }
  if (frame_ % 6 == 0) {
    drift_ = (offset - lastOffset_) / (6.f * engine::Time::unscaledDeltaTime() + 1e-6f);
    lastOffset_ = offset;
  }
  if (holding_ != 0 || frame_ < nextTap_) return;
  const float predicted = offset + kLookAhead * drift_;
  const int want = predicted > kTolerance ? -1 : (predicted < -kTolerance ? 1 : 0);
  if (want == 0) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  Input::pointerDown(Vec2(w * (want > 0 ? 0.75f : 0.25f), h * 0.5f));
  holding_ = want;
  (want > 0 ? rightTaps_ : leftTaps_) += 1;
  releaseFrame_ = frame_ + 2;
  nextTap_ = frame_ + 20;
}

void Autopilot::input() {
  ++frame_;
  if (tapDown_) {
    Input::pointerUp();
    tapDown_ = false;
    return;
  }
  auto* gc = engine::FindObjectOfType<game::GameController>();
  if (!gc || !gc->Car) return;
  if (gc->MainGameState == "inmenu") {
    if (++menuFrames_ == 60) tapCar();
    return;
  }
  menuFrames_ = 0;
  if (gc->MainGameState == "playing") keepLane(gc->Car->transform().position());
}

}  // namespace app
