#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/MathTypes.h"

namespace app {

// A driver bot for --autopilot, demos, benchmarks and the end-to-end tests. It
// plays through the pointer as a player would: it taps the car a second after the
// menu appears, then keeps its lane with short taps on the screen halves.
class Autopilot : public engine::EngineSystem {
 public:
  void input() override;

  // Metres right of the centre of the car's lane, measured in the road segment
  // under the car; 0 when no road is found below it.
  static float laneOffset(const engine::Vec3& carPosition, int lane);
  // Metres right of the road's centre line, and whether a road was found.
  static bool roadOffset(const engine::Vec3& carPosition, float& offset,
                         engine::Vec3* roadForward = nullptr);

  int rightTaps() const { return rightTaps_; }
  int leftTaps() const { return leftTaps_; }

 private:
  void tapCar();
  void keepLane(const engine::Vec3& carPosition, const engine::Vec3& carForward, float speedKmh);
  // Moves lane_ to a free neighbour when traffic ahead in it is close, as a player
  // watching the road would.
  void avoidTraffic(const engine::Vec3& carPosition, const engine::Vec3& roadForward,
                    float speedKmh);

  int frame_ = 0;
  int menuFrames_ = 0;
  bool tapDown_ = false;
  int holding_ = 0;           // -1 left half held, +1 right, 0 none
  int releaseFrame_ = -1000;  // when the last hold ended
  int lastSide_ = 0;
  int lane_ = 0;                 // the lane it keeps, 1..4; chosen when play begins
  int laneChangeFrame_ = -1000;  // when it last chose another lane
  int rightTaps_ = 0;
  int leftTaps_ = 0;
};

}  // namespace app
