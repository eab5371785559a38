#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

class GameController;
class ScoreKeeping;

// The results' statistics, one per line under the panel's fixed labels: time
// played, cassettes, near misses, cars blown up, roadblocks dodged, base points
// and multiplier. Written once, when the panel first shows.
class PointsList : public engine::Behaviour {
  ENGINE_COMPONENT(PointsList)
 public:
  engine::Ref<engine::Text> txt;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<game::GameController> GameControllerScript;

  void awake() override;

  // The list text for the run the score keeper holds.
  static std::string ListText(const game::ScoreKeeping& keeper, const game::GameController& gc);
};

}  // namespace game
