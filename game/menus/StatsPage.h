#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class InfoText;

// The info panel's STATS page: the high score and the last runs, read from the
// preferences each time it is shown. Its tab switches between it and the panel's
// how-to-play page, which is what the panel opens on.
class StatsPage : public engine::Behaviour {
  ENGINE_COMPONENT(StatsPage)
 public:
  static constexpr int kColumns = 8;  // #, score, distance, top speed, cassettes, misses, end, date

  engine::Ref<InfoText> Panel;                             // its fade is the page's too
  std::vector<engine::Ref<engine::GameObject>> HowToPlay;  // the first page's objects
  engine::Ref<engine::Button> Tab;
  engine::Ref<engine::Text> TabText;
  engine::Ref<engine::Text> HighScoreText;
  std::array<engine::Ref<engine::Text>, kColumns> Columns;
  engine::Ref<engine::Text> EmptyText;  // shown while no run is kept
  bool showing = false;

  void start() override;
  // Opened again: on how to play.
  void onEnable() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;
  // Shows the stats (true) or the how-to-play page (false).
  void Show(bool stats);
  // Fills the page from the stored high score and run history.
  void Refresh();

 private:
  bool wired_ = false;
};

}  // namespace game
