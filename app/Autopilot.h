#pragma once
#include <array>

#include "engine/core/FrameLoop.h"
#include "engine/core/MathTypes.h"

namespace game {
class GameController;
}

namespace app {

// A driver bot for --autopilot, demos, benchmarks and the end-to-end tests. It
// plays through the pointer as a player would: it taps the car a second after the
// menu appears, then keeps its lane with short taps on the screen halves,
// moves over a lane for a cassette ahead and taps the car for a stocked turbo;
// on the results it presses restart, so that a long run plays run after run.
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
  int turboTaps() const { return turboTaps_; }

  // The lane (1..4) of the nearest cassette still to be taken ahead of the car in
  // `lane` or up to two lanes away, far enough ahead to change lanes at this speed;
  // `lane` itself when there is none.
  static int cassetteLane(const engine::Vec3& carPosition, const engine::Vec3& roadForward,
                          float speedKmh, int lane);

 private:
  // What the bot sees of the lanes ahead, by lane 1..4: the seconds until it closes
  // on the nearest obstacle in each at the speeds both go, the metres to it, and
  // whether one is alongside (no room to move in). Traffic fills it; any other
  // obstacle (a roadblock) goes in through block().
  struct LaneView {
    LaneView();
    // An obstacle `along` metres ahead (negative: behind) that covers `lo` to `hi`
    // metres right of the road's centre line and that the car closes on at
    // `closing` m/s.
    void block(float along, float lo, float hi, float closing);
    std::array<float, 5> timeTo;
    std::array<float, 5> gap;
    std::array<bool, 5> beside;
  };
  // The traffic as a player sees it: where each car is, how fast it goes and
  // whether it is moving over.
  static void seeTraffic(LaneView& view, const engine::Vec3& carPosition, const engine::Vec3& ahead,
                         float speed);
  // Two quick taps on a half and a hold: the handbrake, pulled when every way
  // out is closed ahead. `side` -1 left, +1 right.
  void pullHandbrake(int side);
  // Plays the taps of a handbrake under way; false once it is over.
  bool handbrakeStep();

  void tapCar(int frames = 1);
  void keepLane(const engine::Vec3& carPosition, const engine::Vec3& carForward, float speedKmh);
  // Moves lane_ over when the car would reach traffic ahead in it soon at the
  // speeds both go, as a player watching the road would: into a lane with room
  // alongside and ahead, seeing cars that are moving over, and keeps to a lane
  // change until the car is there.
  // `cassette` is the lane of a cassette it would like to take, taken when free.
  void avoidTraffic(const engine::Vec3& carPosition, const engine::Vec3& roadForward,
                    float speedKmh, int cassette);
  // Moves lane_ to the nearest lane a roadblock ahead leaves open, once the car can
  // see it, whatever the traffic would have it do.
  void passRoadblock(const engine::Vec3& carPosition, const engine::Vec3& roadForward);
  // A tap on the car while a turbo is stocked and none runs.
  void fireTurbo(const game::GameController& gc);
  // A tap on the results' restart button once it has shown for a while.
  void restartWhenOffered();

  int frame_ = 0;
  int menuFrames_ = 0;
  bool tapDown_ = false;
  int holding_ = 0;           // -1 left half held, +1 right, 0 none
  int releaseFrame_ = -1000;  // when the last hold ended
  int lastSide_ = 0;
  double pressedAt_[2] = {-1e9, -1e9};  // game time of the last press on the left, right half
  int brakeSide_ = 0;      // the half the handbrake's taps go to, 0 when none is under way
  int brakeFrame_ = 0;     // frames into the handbrake's taps
  int lastBrake_ = -1000;  // frame the last handbrake began
  bool urgent_ = false;
  float roomAhead_ = 0.f;  // seconds to the nearest traffic ahead in its lane, at the last look  //
                           // the lane change under way is an escape: steer it hard
  int lane_ = 0;           // the lane it keeps, 1..4; chosen when play begins
  int laneChangeFrame_ = -1000;  // when it last chose another lane
  int rightTaps_ = 0;
  int leftTaps_ = 0;
  int turboTaps_ = 0;
  int tapFrames_ = 0;      // frames the tap on the car is still held
  int restartFrames_ = 0;  // frames the restart button has been there
};

}  // namespace app
