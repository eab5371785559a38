#pragma once
#include <cstdint>

namespace game {

// The layers the game's code tests or sets, by meaning. The scene puts its objects
// on these numbers; which layers touch which is written once, in CollisionMatrix.
namespace layers {
inline constexpr int kDefault = 0;              // road, rails, scenery
inline constexpr int kTapTarget = 8;            // the box around the car that a tap hits
inline constexpr int kDestroyedAtGameOver = 9;  // everything on it goes at the game over
inline constexpr int kShield = 10;              // the electric shield's destroyer volume
inline constexpr int kPlayerCar = 11;           // the player's car and its wheels
inline constexpr int kTrafficWaypoints = 12;    // traffic posts and lane waypoints
inline constexpr int kCrash = 14;               // touching it is a crash
inline constexpr int kNearMissSecond = 20;      // leaving it counts for a near miss in play
inline constexpr int kTrafficNearMiss = 21;     // traffic near-miss zones; touching is a crash
inline constexpr int kCleanUp = 24;             // the clean-up volumes behind the car

// The bit of `layer` in a layer mask.
constexpr uint32_t bit(int layer) {
  return 1u << layer;
}
}  // namespace layers

// The tags the game looks objects up by or compares.
namespace tags {
inline constexpr const char* kIntroWaypoints = "IntroWaypoints";
inline constexpr const char* kCop = "cop";
// A traffic lane's tag, "L1".."L4"; "L1" and "L3" are the faster lanes.
inline constexpr const char* kLanePrefix = "L";
inline constexpr const char* kFastLaneA = "L1";
inline constexpr const char* kFastLaneB = "L3";
}  // namespace tags

// Object names that triggers compare rather than look up.
namespace names {
inline constexpr const char* kPlayerCarBody = "playerCar";
inline constexpr const char* kTrafficDetector = "AICar";
}  // namespace names

}  // namespace game
