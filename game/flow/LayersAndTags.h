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
inline constexpr int kNearMissSecond =
    20;  // leaving a near-miss zone counts in play, as the car does
inline constexpr int kTrafficNearMiss =
    21;  // traffic cars and their near-miss zones; touching is a crash
inline constexpr int kTrafficSensor = 22;   // a traffic car's sensor: its lane's posts and cars
inline constexpr int kCleanUp = 24;         // the clean-up volumes behind the car
inline constexpr int kPoliceBrake = 25;     // a traffic car's trigger that brakes for police
inline constexpr int kRoadBlock = 26;       // the trigger across a roadblock's closed lanes
inline constexpr int kRoadblockDodge = 27;  // a roadblock's dodge zone, across the whole road

// The bit of `layer` in a layer mask.
constexpr uint32_t bit(int layer) {
  return 1u << layer;
}
}  // namespace layers

// The tags the game looks objects up by or compares.
namespace tags {
inline constexpr const char* kIntroWaypoints = "IntroWaypoints";
inline constexpr const char* kCop = "cop";
// A traffic lane's tag is "L1".."L4"; traffic in the fast lanes drives faster.
inline constexpr const char* kLanePrefix = "L";
inline constexpr const char* kFastLanes[] = {"L1", "L3"};
}  // namespace tags

// Object names that triggers compare rather than look up.
namespace names {
inline constexpr const char* kPlayerCarBody = "playerCar";
inline constexpr const char* kTrafficCarBody = "AICar";  // a traffic car's body, a child of the car
inline constexpr const char* kGuardRail = "GuardRail";   // a road piece's rails, as one collider
}  // namespace names

}  // namespace game
