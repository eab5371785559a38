#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TapTargets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/CassettePickup.h"
#include "game/score/ScoreKeeping.h"
#include "game/traffic/AICar.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/world/HighwayLayout.h"
#include "game/world/ObjectPooling.h"
#include "game/world/RoadPiece.h"

namespace app {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTolerance = 0.5f;        // metres off the lane's centre before a tap
constexpr float kLookAhead = 0.8f;        // seconds of drift taken into account
constexpr float kCassetteReach = 260.f;   // metres ahead it looks for cassettes
constexpr float kLaneChangeTime = 0.9f;   // seconds it needs to move over one lane
constexpr float kLaneChangeLeast = 25.f;  // metres ahead a lane change needs at least
constexpr int kTurboTapFrames = 3;        // held over a fixed step at any frame rate
constexpr int kRestartAfter = 180;        // frames the results are read before restarting

}  // namespace

float Autopilot::laneOffset(const Vec3& p, int lane) {
  float offset = 0.f;
  if (!roadOffset(p, offset)) return 0.f;
  return offset - game::highway::laneCentre(lane);
}

bool Autopilot::roadOffset(const Vec3& p, float& offset, Vec3* roadForward) {
  const game::RoadPiece* piece =
      game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar));
  if (!piece) return false;
  offset = piece->lateralOffset(p, roadForward);
  return true;
}

int Autopilot::cassetteLane(const Vec3& carPosition, const Vec3& roadForward, float speedKmh,
                            int lane) {
  const game::ObjectPooling* pool = game::ObjectPooling::Instance.get();
  if (!pool) return lane;
  const Vec3 ahead = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  const float changeFrom = std::max(kLaneChangeLeast, kLaneChangeTime * speedKmh / 3.6f);
  float nearest = kCassetteReach;
  int best = lane;
  for (const char* tag : game::CassettePickup::kCassetteTags) {
    auto it = pool->poolDictionary.find(tag);
    if (it == pool->poolDictionary.end()) continue;
    for (const engine::Ref<engine::GameObject>& copy : it->second.objects()) {
      const engine::GameObject* o = copy.get();
      if (!o || !o->activeInHierarchy()) continue;
      const auto* c = o->getComponent<game::CassettePickup>();
      if (!c || (c->CassetteState != game::CassettePickup::kActive &&
                 c->CassetteState != game::CassettePickup::kAppearing))
        continue;
      const Vec3 p = o->transform().position();
      const float along = glm::dot(p - carPosition, ahead);
      if (along <= 0.f || along >= nearest) continue;
      const game::RoadPiece* piece =
          game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar));
      if (!piece) continue;
      const int l = piece->laneAt(p);
      if (std::abs(l - lane) > 1 || (l != lane && along < changeFrom)) continue;
      nearest = along;
      best = l;
    }
  }
  return best;
}

void Autopilot::fireTurbo(const game::GameController& gc) {
  const game::ScoreKeeping* keeper = gc.ScoreKeeping.get();
  const game::KVR_Drivetrain* drive = gc.drivetrain.get();
  if (!keeper || !drive || keeper->turboAmount < 1 || drive->turboIsOn || drive->turboTicks() < 6 ||
      holding_ != 0)
    return;
  tapCar(kTurboTapFrames);
  if (tapDown_) ++turboTaps_;
}

void Autopilot::restartWhenOffered() {
  engine::GameObject* button = engine::Find("RestartButton");
  if (!button) {
    restartFrames_ = 0;
    return;
  }
  if (++restartFrames_ < kRestartAfter) return;
  const std::optional<Vec2> centre = engine::TapTargets::widgetCentre(*button);
  if (!centre) return;
  Input::pointerDown(*centre);
  tapDown_ = true;
  tapFrames_ = 1;
  restartFrames_ = 0;
}

void Autopilot::tapCar(int frames) {
  engine::GameObject* target = engine::Find("CarClickTarget");
  engine::Camera* cam = engine::Camera::main();
  if (!target || !cam) return;
  const Vec3 s =
      cam->worldToScreenPoint(target->transform().position() + target->transform().up() * 0.7f);
  if (s.z <= 0.f) return;
  Input::pointerDown(Vec2(s.x, s.y));
  tapDown_ = true;
  tapFrames_ = frames;
}

void Autopilot::keepLane(const Vec3& carPosition, const Vec3& carForward, float speedKmh) {
  float road = 0.f;
  Vec3 roadForward(0.f);
  if (!roadOffset(carPosition, road, &roadForward)) return;
  if (lane_ == 0) {
    // The lane the intro drive left it in.
    lane_ = 1;
    for (int l = 2; l <= game::highway::kLanes; ++l)
      if (std::fabs(road - game::highway::laneCentre(l)) <
          std::fabs(road - game::highway::laneCentre(lane_)))
        lane_ = l;
  }
  avoidTraffic(carPosition, roadForward, speedKmh,
               cassetteLane(carPosition, roadForward, speedKmh, lane_));
  const float offset = road - game::highway::laneCentre(lane_);
  // The car's heading off the road's (positive to the right), and where that
  // takes the car a moment from now if nothing changes.
  const Vec3 f = glm::normalize(Vec3(carForward.x, 0.f, carForward.z));
  const Vec3 r = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  const float headingError = std::asin(std::clamp(r.z * f.x - r.x * f.z, -1.f, 1.f));
  const float predicted = offset + kLookAhead * (speedKmh / 3.6f) * std::sin(headingError);

  // Hold a half while the car heads away from its lane; let go once it is on
  // its way back. A new press on the same half waits: two quick taps on one
  // half pull the handbrake.
  int want = holding_;
  if (predicted > kTolerance)
    want = -1;
  else if (predicted < -kTolerance)
    want = 1;
  else if (std::fabs(predicted) < 0.5f * kTolerance)
    want = 0;
  if (want == holding_) return;
  if (holding_ != 0) {
    Input::pointerUp();
    lastSide_ = holding_;
    releaseFrame_ = frame_;
    holding_ = 0;
  }
  if (want == 0 || (want == lastSide_ && frame_ - releaseFrame_ < 24)) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  Input::pointerDown(Vec2(w * (want > 0 ? 0.75f : 0.25f), h * 0.5f));
  holding_ = want;
  (want > 0 ? rightTaps_ : leftTaps_) += 1;
}

void Autopilot::avoidTraffic(const Vec3& carPosition, const Vec3& roadForward, float speedKmh,
                             int cassette) {
  const Vec3 ahead = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  const float speed = speedKmh / 3.6f;               // m/s
  const float reach = std::max(45.f, 2.2f * speed);  // metres it looks ahead
  // Per lane, the distance to the nearest traffic ahead (or just beside) the car.
  std::array<float, game::highway::kLanes + 1> clear;
  clear.fill(1e9f);
  for (game::AICar* other : engine::FindObjectsOfType<game::AICar>()) {
    const Vec3 p = other->transform().position();
    const float along = glm::dot(p - carPosition, ahead);
    if (along < -9.f || along > reach + 40.f) continue;
    const game::RoadPiece* piece =
        game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar) |
                                      game::layers::bit(game::layers::kTrafficNearMiss));
    if (!piece) continue;
    const int lane = piece->laneAt(p);
    clear[lane] = std::min(clear[lane], along);
  }
  // A cassette in a neighbouring lane is taken when that lane is free.
  if (cassette != lane_ && std::abs(cassette - lane_) == 1 && clear[cassette] > reach) {
    lane_ = cassette;
    return;
  }
  // Settle into a lane before thinking of the next change.
  if (frame_ - laneChangeFrame_ < 25 || clear[lane_] > reach) return;
  // Head for the lane with the most room ahead, the nearer of equals, one lane at
  // a time and only into a neighbour with room beside the car.
  int target = lane_;
  for (int lane = 1; lane <= game::highway::kLanes; ++lane)
    if (clear[lane] > clear[target] + 1.f ||
        (clear[lane] >= clear[target] - 1.f && std::abs(lane - lane_) < std::abs(target - lane_)))
      target = lane;
  if (target == lane_) return;
  const int next = lane_ + (target > lane_ ? 1 : -1);
  if (clear[next] < 8.f) return;
  lane_ = next;
  laneChangeFrame_ = frame_;
}

void Autopilot::input() {
  ++frame_;
  if (tapDown_) {
    if (--tapFrames_ > 0) return;
    Input::pointerUp();
    tapDown_ = false;
    return;
  }
  auto* gc = engine::FindObjectOfType<game::GameController>();
  if (!gc || !gc->Car) return;
  if (gc->MainGameState == game::states::kInMenu) {
    if (++menuFrames_ == 60) tapCar();
    return;
  }
  menuFrames_ = 0;
  if (gc->MainGameState == game::states::kGameOver) {
    if (holding_ != 0) {
      Input::pointerUp();
      holding_ = 0;
      return;
    }
    restartWhenOffered();
    return;
  }
  if (gc->MainGameState == game::states::kPlaying && gc->drivetrain) {
    keepLane(gc->Car->transform().position(), gc->Car->transform().forward(),
             gc->drivetrain->speed);
    fireTurbo(*gc);
  }
}

}  // namespace app
