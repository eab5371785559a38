#pragma once
// The layers, tags, object names and game states the traffic and the clean-up
// compare against, named once.

namespace game::traffic {

inline constexpr int kPlayerCarLayer = 11;    // the player's car
inline constexpr int kTrafficPostLayer = 12;  // posts a traffic car steers by
inline constexpr int kCrashLayer = 14;        // touching it ends a run in any state
inline constexpr int kPlayerExtraLayer = 20;  // also counts when it leaves a near-miss zone
inline constexpr int kNearMissLayer = 21;     // traffic cars and their near-miss zones
inline constexpr int kCleanUpLayer = 24;      // the clean-up volumes

inline constexpr const char* kCopTag = "cop";
inline constexpr const char* kFastLaneTags[] = {"L1", "L3"};
inline constexpr const char* kTrafficBodyName = "AICar";
inline constexpr const char* kPlayerBodyName = "playerCar";

inline constexpr const char* kPlaying = "playing";
inline constexpr const char* kGameOver = "gameover";

}  // namespace game::traffic
