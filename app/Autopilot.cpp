#include "app/Autopilot.h"
#include "app/RoadblockSight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TapTargets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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

constexpr float kRoadblockReach = 320.f;      // metres ahead it sees a roadblock's lights
constexpr float kRoadblockCommitted = 120.f;  // metres before it, it keeps the open lane it has
constexpr float kTolerance = 0.5f;            // metres off the lane's centre before a tap
constexpr float kLookAhead = 0.8f;            // seconds of drift taken into account
constexpr float kCassetteReach = 260.f;       // metres ahead it looks for cassettes
constexpr float kLaneChangeTime = 0.9f;       // seconds it needs to move over one lane
constexpr float kLaneChangeLeast = 25.f;      // metres ahead a lane change needs at least
constexpr float kTrafficReach = 180.f;        // metres ahead it watches traffic at the least
constexpr float kTrafficFarthest = 420.f;     // metres: the tail lamps a player still makes out
constexpr float kTrafficSeconds = 4.5f;       // seconds of its own speed it watches ahead
constexpr float kTurboRoom = 7.f;             // seconds of room ahead in its lane before a turbo
constexpr int kTurboWhenLeft = 6;             // seconds on the clock under which it fires a turbo
constexpr float kBesideBehind = 7.f;          // metres behind the car still counted as alongside
constexpr float kBesideAhead = 9.f;           // metres ahead still counted as alongside
constexpr float kCarHalfWidth = 1.f;          // metres, half a traffic car's width
constexpr float kCarLength = 5.f;             // metres kept between noses at the closest
constexpr float kDangerTime = 4.5f;           // seconds to a car ahead before it moves over
constexpr float kDangerGap = 14.f;            // metres to a car ahead before it moves over
constexpr float kPassThroughTime = 2.f;       // seconds of room in a lane it crosses on the way
constexpr float kSideProbe = 0.25f;           // seconds of motion read to see a car moving over
constexpr float kDrift = 2.f;                 // seconds at the most a car's moving over is foreseen
constexpr float kDriftMargin = 0.5f;   // seconds foreseen beyond the moment the car gets there
constexpr int kFarthestMove = 2;       // lanes it crosses in one go at the most
constexpr float kCassetteTime = 3.5f;  // seconds of room it wants to move over for a cassette
constexpr int kCassetteLanes = 2;      // lanes it crosses for a cassette at the most
constexpr float kUrgentTime = 2.5f;    // seconds to the car ahead under which a change is an escape
constexpr float kUrgentLookAhead = 0.4f;  // seconds of drift foreseen in an escape: it holds longer
constexpr float kBrakeTime = 1.6f;        // seconds to the car ahead, no way out: the handbrake
constexpr float kBrakeLeast = 90.f;       // km/h under which it does not handbrake
constexpr int kBrakeHold = 40;            // frames the second tap of the handbrake is held
constexpr int kBrakeAgain = 150;          // frames before it handbrakes again
constexpr float kSettled = 0.8f;          // metres off the new lane's centre: change done
constexpr int kCommitFrames = 120;        // frames a lane change runs at the most before a rethink
constexpr int kTurboTapFrames = 3;
constexpr double kNoDoubleTap = 0.4;  // seconds, over the handbrake's 0.3 s double tap        //
                                      // held over a fixed step at any frame rate
constexpr int kRestartAfter = 180;    // frames the results are read before restarting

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
      if (std::abs(l - lane) > kCassetteLanes ||
          along < changeFrom * static_cast<float>(std::abs(l - lane)))
        continue;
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
      holding_ != 0 || brakeSide_ != 0)
    return;
  // A turbo takes the car far faster than the traffic: it is fired for its seconds
  // when the clock runs low, and only onto an open road.
  if (keeper->TimeLeft > kTurboWhenLeft || roomAhead_ < kTurboRoom) return;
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
  if (handbrakeStep()) return;
  avoidTraffic(carPosition, roadForward, speedKmh,
               cassetteLane(carPosition, roadForward, speedKmh, lane_));
  if (brakeSide_ != 0) return;
  passRoadblock(carPosition, roadForward);
  const float offset = road - game::highway::laneCentre(lane_);
  // The car's heading off the road's (positive to the right), and where that
  // takes the car a moment from now if nothing changes.
  const Vec3 f = glm::normalize(Vec3(carForward.x, 0.f, carForward.z));
  const Vec3 r = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  const float headingError = std::asin(std::clamp(r.z * f.x - r.x * f.z, -1.f, 1.f));
  if (std::fabs(offset) < kSettled) urgent_ = false;
  const float lookAhead = urgent_ ? kUrgentLookAhead : kLookAhead;
  const float predicted = offset + lookAhead * (speedKmh / 3.6f) * std::sin(headingError);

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
  // Nor twice on one half within the double tap's time, even with the other half
  // pressed in between: the half counts from its own last press.
  double& pressed = pressedAt_[want > 0 ? 1 : 0];
  if (engine::Time::time() - pressed < kNoDoubleTap) return;
  pressed = engine::Time::time();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  Input::pointerDown(Vec2(w * (want > 0 ? 0.75f : 0.25f), h * 0.5f));
  holding_ = want;
  (want > 0 ? rightTaps_ : leftTaps_) += 1;
}

void Autopilot::passRoadblock(const Vec3& carPosition, const Vec3& roadForward) {
  namespace hw = game::highway;
  const RoadblockAhead block = roadblockAhead(carPosition, roadForward, kRoadblockReach);
  if (!block.seen) return;
  const bool inOpenLane = !block.closed[static_cast<size_t>(lane_)];
  // Close to it, a lane change across the closed lanes is no way out.
  if (inOpenLane && block.distance < kRoadblockCommitted) return;
  // Per open lane, the room up to the roadblock that traffic in it leaves.
  const Vec3 ahead = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  std::array<float, hw::kLanes + 1> room;
  room.fill(block.distance + kCarLength);
  for (game::AICar* other : engine::FindObjectsOfType<game::AICar>()) {
    const Vec3 p = other->transform().position();
    const float along = glm::dot(p - carPosition, ahead);
    if (along < -kBesideBehind || along > block.distance + kCarLength) continue;
    const game::RoadPiece* piece =
        game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar) |
                                      game::layers::bit(game::layers::kTrafficNearMiss));
    if (!piece) continue;
    const float lateral = piece->lateralOffset(p);
    for (int lane = 1; lane <= hw::kLanes; ++lane)
      if (std::fabs(lateral - hw::laneCentre(lane)) < 0.5f * hw::kLaneWidth + kCarHalfWidth)
        room[static_cast<size_t>(lane)] = std::min(room[static_cast<size_t>(lane)], along);
  }
  int best = 0;
  for (int lane = 1; lane <= hw::kLanes; ++lane) {
    if (block.closed[static_cast<size_t>(lane)]) continue;
    const float r = room[static_cast<size_t>(lane)];
    const float bestRoom = best ? room[static_cast<size_t>(best)] : -1e9f;
    if (best == 0 || r > bestRoom + kCarLength ||
        (r > bestRoom - kCarLength && std::abs(lane - lane_) < std::abs(best - lane_)))
      best = lane;
  }
  if (best == 0 || best == lane_) return;
  // Out of an open lane only for one with clearly more room.
  if (inOpenLane &&
      room[static_cast<size_t>(best)] < room[static_cast<size_t>(lane_)] + 4.f * kCarLength)
    return;
  lane_ = best;
  laneChangeFrame_ = frame_;
}

Autopilot::LaneView::LaneView() {
  timeTo.fill(1e9f);
  gap.fill(1e9f);
  beside.fill(false);
}

void Autopilot::LaneView::block(float along, float lo, float hi, float closing) {
  namespace hw = game::highway;
  const float room = std::max(0.f, along - kCarLength);
  for (int lane = 1; lane <= hw::kLanes; ++lane) {
    if (hw::laneCentre(lane) < lo || hw::laneCentre(lane) > hi) continue;
    if (along < kBesideAhead) beside[lane] = true;
    if (along <= 0.f) continue;
    const float t = closing > 0.5f ? room / closing : 1e6f + room;
    timeTo[lane] = std::min(timeTo[lane], t);
    gap[lane] = std::min(gap[lane], along);
  }
}

void Autopilot::seeTraffic(LaneView& view, const Vec3& carPosition, const Vec3& ahead,
                           float speed) {
  namespace hw = game::highway;
  // The faster it goes, the farther ahead it looks, as far as tail lamps show.
  const float reach = std::clamp(speed * kTrafficSeconds, kTrafficReach, kTrafficFarthest);
  for (game::AICar* other : engine::FindObjectsOfType<game::AICar>()) {
    const Vec3 p = other->transform().position();
    const float along = glm::dot(p - carPosition, ahead);
    if (along < -kBesideBehind || along > reach) continue;
    const game::RoadPiece* piece =
        game::RoadPiece::under(p, game::layers::bit(game::layers::kPlayerCar) |
                                      game::layers::bit(game::layers::kTrafficNearMiss));
    if (!piece) continue;
    const float lateral = piece->lateralOffset(p);
    float theirSpeed = 0.f;  // a car whose motion cannot be read counts as standing
    float sideways = 0.f;    // m/s toward the right of the road
    if (const auto* body = other->gameObject().getComponent<engine::Rigidbody>()) {
      theirSpeed = glm::dot(body->velocity(), ahead);
      sideways = (piece->lateralOffset(p + body->velocity() * kSideProbe) - lateral) / kSideProbe;
    }
    const float closing = speed - theirSpeed;
    const float room = std::max(0.f, along - kCarLength);
    const float reachIn = along <= 0.f ? 0.f : (closing > 0.5f ? room / closing : kDrift);
    // A car moving over covers the lanes it crosses until the car gets there.
    const float drifted = lateral + sideways * (std::min(reachIn, kDrift) + kDriftMargin);
    view.block(along, std::min(lateral, drifted) - 0.5f * hw::kLaneWidth - kCarHalfWidth,
               std::max(lateral, drifted) + 0.5f * hw::kLaneWidth + kCarHalfWidth, closing);
  }
}

void Autopilot::avoidTraffic(const Vec3& carPosition, const Vec3& roadForward, float speedKmh,
                             int cassette) {
  namespace hw = game::highway;
  const Vec3 ahead = glm::normalize(Vec3(roadForward.x, 0.f, roadForward.z));
  LaneView view;
  seeTraffic(view, carPosition, ahead, speedKmh / 3.6f);
  const auto& timeTo = view.timeTo;
  roomAhead_ = timeTo[lane_];
  const auto& gap = view.gap;
  const auto& beside = view.beside;
  const auto danger = [&](int lane) {
    return timeTo[lane] < kDangerTime || gap[lane] < kDangerGap;
  };
  const auto freeToMove = [&](int lane) {
    return lane >= 1 && lane <= hw::kLanes && !beside[lane] && timeTo[lane] > kDangerTime &&
           gap[lane] > kDangerGap;
  };
  // The lanes crossed on the way to `lane` have room to pass through.
  const auto passable = [&](int lane) {
    const int step = lane > lane_ ? 1 : -1;
    for (int l = lane_ + step; l != lane; l += step)
      if (beside[l] || timeTo[l] < kPassThroughTime) return false;
    return true;
  };
  const auto moveTo = [&](int lane) {
    urgent_ = danger(lane_) || timeTo[lane_] < kUrgentTime;
    lane_ = lane;
    laneChangeFrame_ = frame_;
  };
  // A lane change, once begun, runs until the car is near the new lane's centre.
  float road = 0.f;
  roadOffset(carPosition, road);
  const bool changing = std::fabs(road - hw::laneCentre(lane_)) > kSettled;
  if (changing && frame_ - laneChangeFrame_ < kCommitFrames) return;
  // A cassette up to two lanes over is taken when its lane and the way there are free:
  // its seconds keep the run going.
  if (!changing && cassette != lane_ && freeToMove(cassette) && timeTo[cassette] > kCassetteTime &&
      passable(cassette)) {
    moveTo(cassette);
    return;
  }
  if (!danger(lane_)) return;
  // Head for the lane with the most time ahead, across lanes with room to pass
  // through on the way; nearer lanes win among equals.
  int best = 0;
  for (int lane = 1; lane <= hw::kLanes; ++lane) {
    if (lane == lane_ || std::abs(lane - lane_) > kFarthestMove || !freeToMove(lane) ||
        !passable(lane))
      continue;
    if (best == 0 || timeTo[lane] > timeTo[best] + 0.5f ||
        (timeTo[lane] > timeTo[best] - 0.5f && std::abs(lane - lane_) < std::abs(best - lane_)))
      best = lane;
  }
  if (best != 0) {
    moveTo(best);
    return;
  }
  // Every way out is closed and the car ahead comes fast: brake as a player would,
  // turning toward the neighbour with more room.
  if (timeTo[lane_] < kBrakeTime && speedKmh > kBrakeLeast && frame_ - lastBrake_ > kBrakeAgain) {
    const float left = lane_ > 1 ? timeTo[lane_ - 1] : -1.f;
    const float right = lane_ < hw::kLanes ? timeTo[lane_ + 1] : -1.f;
    pullHandbrake(right >= left ? 1 : -1);
  }
}

void Autopilot::pullHandbrake(int side) {
  brakeSide_ = side;
  brakeFrame_ = 0;
  lastBrake_ = frame_;
}

bool Autopilot::handbrakeStep() {
  if (brakeSide_ == 0) return false;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const Vec2 half(w * (brakeSide_ > 0 ? 0.75f : 0.25f), h * 0.5f);
  // Press, let go, press again within the double tap's time, and hold.
  switch (brakeFrame_++) {
    case 0:
      if (holding_ != 0) Input::pointerUp();
      holding_ = 0;
      return true;
    case 1:
    case 3:
      Input::pointerDown(half);
      pressedAt_[brakeSide_ > 0 ? 1 : 0] = engine::Time::time();
      return true;
    case 2:
      Input::pointerUp();
      return true;
    default:
      break;
  }
  if (brakeFrame_ < 4 + kBrakeHold) return true;
  Input::pointerUp();
  lastSide_ = brakeSide_;
  releaseFrame_ = frame_;
  brakeSide_ = 0;
  return true;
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
