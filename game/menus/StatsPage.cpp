/*
 * Switches the info panel between its how-to-play objects and the children of this component's own
 * object, which show the stored high score and runs. start() checks the scene references and hooks
 * up the tab, whose taps call Show() with the opposite of `showing`. Show() swaps the two sets of
 * objects and, for the stats, has Refresh() read the stored values again. Meanwhile update()
 * copies the panel's alpha onto the page's texts.
 */
#include "game/menus/StatsPage.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/InfoText.h"
#include "game/score/RunHistory.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(StatsPage);

void StatsPage::fields(FieldVisitor& v) {
  v.field("showing", showing);
}

void StatsPage::start() {
  const char* who = "StatsPage";
  if (!Panel || !Tab || !TabText || !HighScoreText || !EmptyText)
    throw SceneFault(who + std::string(" needs its panel, tab, high score and empty texts"));
  for (const Ref<Text>& c : Columns)
    if (!c) throw SceneFault(who + std::string(" needs its eight columns"));
  // Guards against a second listener: with two, one tap would toggle the page twice and leave it
  // where it was.
  if (!wired_) {
    Tab->onClick.addListener([this] { Show(!showing); });
    wired_ = true;
  }
  Show(false);
}

void StatsPage::update() {
  // The panel fades its own graphics; the page's, hidden when that began, follow.
  const float alpha = Panel ? Panel->alpha : 1.f;
  for (Text* t : gameObject().getComponentsInChildren<Text>()) t->color.a = alpha;
}

void StatsPage::onEnable() {
  // Until start() has checked the references there is nothing to reset; start() itself ends on the
  // how-to-play page.
  if (wired_) Show(false);
}

void StatsPage::Show(bool stats) {
  showing = stats;
  for (const Ref<GameObject>& o : HowToPlay)
    if (o) o->setActive(!stats);
  // Switches the children and not this object, so that the component itself stays active to follow
  // the fade.
  for (const auto& child : gameObject().transform().children())
    child->gameObject().setActive(stats);
  if (TabText) TabText->text = stats ? "HOW TO PLAY" : "STATS";
  if (stats) Refresh();
}

void StatsPage::Refresh() {
  const int best = Preferences::getInt("highscore");
  HighScoreText->text = "HIGH SCORE  " + std::to_string(best < 0 ? 0 : best);
  const std::vector<RunRecord> runs = RunHistory::Load();
  std::array<std::string, kColumns> text;
  int n = 0;
  for (const RunRecord& r : runs) {
    // Cuts to one decimal without rounding: a distance of 12380 gives 12, then 380 / 100 = 3, so
    // "12.3 KM".
    const std::string km =
        std::to_string(r.distance / 1000) + "." + std::to_string(r.distance % 1000 / 100) + " KM";
    const std::string cells[kColumns] = {std::to_string(++n),
                                         std::to_string(r.score),
                                         km,
                                         std::to_string(r.topSpeed) + " KM/H",
                                         std::to_string(r.cassettes),
                                         std::to_string(r.nearMisses),
                                         RunHistory::EndText(r.end),
                                         RunHistory::DateText(r.date)};
    // Each column is a single text with one line per run. The break goes before every row but the
    // first, which keeps the rows level across columns.
    for (int c = 0; c < kColumns; ++c) text[c] += (n == 1 ? "" : "\n") + cells[c];
  }
  for (int c = 0; c < kColumns; ++c) Columns[c]->text = text[c];
  EmptyText->text = runs.empty() ? "NO RUNS YET: TAP THE CAR TO DRIVE ONE" : "";
}

}  // namespace game
