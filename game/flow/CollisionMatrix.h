#pragma once

namespace game {

// Which of the game's layers touch which, written once from the layer names and
// applied by every scene that holds the game's objects.
class CollisionMatrix {
 public:
  // Resets the engine's matrix and sets the game's rows:
  // - the tap target meets nothing (only the tap's ray, which ignores the matrix);
  // - the shield's volume meets what it may blow up, traffic and obstacles (the
  //   crash layers), and neither the car it rides on nor the road;
  // - traffic posts meet only the traffic's sensors, which see posts, traffic and
  //   police; the police brake sees police; the clean-up volumes see traffic;
  // - a roadblock's trigger sees the player's car and traffic, its dodge zone the
  //   player's car alone;
  // - every other pair touches.
  static void apply();
};

}  // namespace game
