#pragma once
#include <string_view>

namespace game {

// The values of GameController::MainGameState, compared by content.
namespace states {
inline constexpr std::string_view kInMenu = "inmenu";        // choosing a car
inline constexpr std::string_view kIntroAnim = "introanim";  // the car drives off the start piece
inline constexpr std::string_view kPlaying = "playing";      // the run
inline constexpr std::string_view kGameOver = "gameover";    // the run has ended
}  // namespace states

}  // namespace game
