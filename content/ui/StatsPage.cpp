/*
 * Builds the run table and its tab under an existing panel and hands the parts to one
 * game::StatsPage component on the page object. Fixed wording is filled in here, while the score,
 * column and empty-list texts start blank and the component gets pointers to them. The panel's
 * how-to-play objects must already exist, since they are looked up by name while building.
 */
#include "content/ui/StatsPage.h"

#include <string>

#include "content/ui/MenuPanelParts.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/menus/InfoText.h"
#include "game/menus/StatsPage.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using menu_parts::kUiFont;
using menu_parts::label;

void buildStatsPage(engine::Scene& s, GameObject& panel) {
  engine::Transform* p = &panel.transform();
  GameObject& page =
      uiObject(s, "StatsPage", p, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(1560, 1000));
  auto* stats = page.addComponent<game::StatsPage>();
  stats->Panel = panel.getComponent<game::InfoText>();
  // A name that is not found is left out of the list without a message.
  for (const char* first : {"InfoTitle", "Controls", "OnTheRoad"})
    if (engine::Transform* t = p->find(first)) stats->HowToPlay.emplace_back(&t->gameObject());
  engine::Transform* q = &page.transform();

  label(s, "StatsTitle", q, Vec2(0.5f), Vec2(0.5f), Vec2(0, 420), Vec2(1200, 120), "STATS", 104,
        palette::kMagenta, TextAnchor::MiddleCenter);
  stats->HighScoreText = label(s, "HighScore", q, Vec2(0.5f), Vec2(0.5f), Vec2(0, 320),
                               Vec2(1200, 80), "", 64, palette::kAmber, TextAnchor::MiddleCenter)
                             .getComponent<engine::Text>();
  // The last runs as a table: a heading and a column of text each, never wrapped,
  // so that the rows line up.
  const struct {
    // Entry c heads the text stored as stats->Columns[c], so reordering the entries must go with
    // the order in which those columns are filled.
    const char* heading;
    float width;
  } columns[game::StatsPage::kColumns] = {
      {"#", 60},          {"SCORE", 150},       {"DISTANCE", 180}, {"TOP SPEED", 200},
      {"CASSETTES", 200}, {"NEAR MISSES", 230}, {"ENDED", 260},    {"DATE", 200}};
  // The widths add up to 1480, so a table starting at -740 from the centre ends at 740, leaving 40
  // units on either side of the 1560 wide page. A changed width needs a new start to stay centred.
  float x = -740.f;
  for (int c = 0; c < game::StatsPage::kColumns; ++c) {
    const float width = columns[c].width;
    GameObject& heading =
        label(s, "StatsHeading" + std::to_string(c), q, Vec2(0.5f), Vec2(0.f, 1.f), Vec2(x, 240), Vec2(width, 60),
              columns[c].heading, 44, palette::kCyan, TextAnchor::UpperLeft);
    heading.getComponent<engine::Text>()->wrap = false;
    // Heading and column share x and a top-left pivot; the column's top lies 60 units lower,
    // exactly the heading's height.
    GameObject& column =
        label(s, "StatsColumn" + std::to_string(c), q, Vec2(0.5f), Vec2(0.f, 1.f), Vec2(x, 180), Vec2(width, 560), "", 30,
              c == 0 ? palette::kCyan : palette::kWhite, TextAnchor::UpperLeft, kUiFont);
    auto* text = column.getComponent<engine::Text>();
    text->wrap = false;
    text->lineSpacing = 1.3f;
    stats->Columns[c] = text;
    x += width;
  }
  stats->EmptyText = label(s, "NoRuns", q, Vec2(0.5f), Vec2(0.5f), Vec2(0, 0), Vec2(1400, 80), "",
                           48, Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter)
                         .getComponent<engine::Text>();

  // The tab: a button of its own, so a tap on it turns the page, not closes the panel.
  GameObject& tab =
      uiObject(s, "StatsTab", p, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(600, 420), Vec2(330, 96));
  // Raw images, so that the panel's fade takes them along.
  tab.addComponent<engine::RawImage>()->color = Color(0.03f, 0.02f, 0.08f, 0.85f);
  stats->Tab = tab.addComponent<engine::Button>();
  GameObject& edge = uiObject(s, "Edge", &tab.transform(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0),
                              Vec2(0), Vec2(0, 6));
  auto* bar = edge.addComponent<engine::RawImage>();
  bar->color = palette::kCyan;
  // Keeps the strip from taking taps meant for the button it lies on.
  bar->raycastTarget = false;
  GameObject& tabLabel = uiFill(s, "Label", &tab.transform());
  stats->TabText = &addText(tabLabel, "STATS", 50, palette::kWhite, TextAnchor::MiddleCenter);
}

}  // namespace content
