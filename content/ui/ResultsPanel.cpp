#include "content/ui/ResultsPanel.h"

#include "content/sound/GameClips.h"
#include "content/ui/Palette.h"
#include "content/ui/RunEndHeading.h"
#include "content/ui/UiBuild.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/ReplayButton.h"
#include "game/flow/RestartButton.h"
#include "game/flow/SkipButton.h"
#include "game/score/CountUpNFlash.h"
#include "game/score/PointsList.h"
#include "game/score/TypewriterEnd.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

using palette::kAmber;
using palette::kCyan;
using palette::kMagenta;
using palette::kRim;
using palette::kSignalRed;
using palette::kWhite;

game::TypewriterEnd& typed(GameObject& o, float before, float perCharacter) {
  auto* t = o.addComponent<game::TypewriterEnd>();
  t->howLonginit = before;
  t->howLong = perCharacter;
  return *t;
}

GameObject& button(engine::Scene& s, const std::string& name, engine::Transform* parent,
                   Vec2 position, const std::string& label, Color edge) {
  GameObject& o = uiObject(s, name, parent, Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0.5f), position,
                           Vec2(420, 110));
  o.addComponent<engine::Image>()->color = Color(0.03f, 0.02f, 0.08f, 0.85f);
  o.addComponent<engine::Button>();
  GameObject& line = uiObject(s, "Edge", &o.transform(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0),
                              Vec2(0), Vec2(0, 6));
  auto* bar = line.addComponent<engine::Image>();
  bar->color = edge;
  bar->raycastTarget = false;
  GameObject& text = uiFill(s, "Label", &o.transform());
  addText(text, label, 54, kWhite, TextAnchor::MiddleCenter);
  return o;
}

}  // namespace

GameObject& buildResultsPanel(engine::Scene& s, GameObject& blackScreen,
                              engine::AudioMixerGroupPtr effectsGroup) {
  GameObject& panel = uiFill(s, "ResultsPanel", &blackScreen.transform());
  // The layout keeps clear of itself on a 21:9 screen, whose canvas is only
  // about 940 units high, and on a 4:3 one, about 1660 wide: the reason on top,
  // the statistics on the left, the score on the right, the buttons at the foot.

  // The heading names the reason the run ended; it is typed once the scene's
  // reason is known and reveals the statistics, which reveal the score.
  GameObject& heading = uiObject(s, "ResultsHeading", &panel.transform(), Vec2(0.5f, 1.f),
                                 Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0, -30), Vec2(1500, 130));
  engine::Text& title =
      addText(heading, "THE RUN IS OVER", 110, kSignalRed, TextAnchor::MiddleCenter);
  title.outlineColor = kRim;
  title.outlineWidth = 5.f;
  // It starts after the big text of the run's end has faded from the middle.
  typed(heading, 2.6f, 0.05f);
  heading.setActive(false);
  panel.addComponent<RunEndHeading>()->heading = &heading;

  GameObject& stats = uiObject(s, "Statistics", &heading.transform(), Vec2(0.5f, 0.f),
                               Vec2(0.5f, 0.f), Vec2(0.5f, 1.f), Vec2(-400, -30), Vec2(760, 440));
  GameObject& labels = uiObject(s, "StatisticsLabels", &stats.transform(), Vec2(0.f, 0.f),
                                Vec2(0.62f, 1.f), Vec2(0.5f), Vec2(-20, 0), Vec2(0));
  addText(labels,
          "TIME\n\nCASSETTES\nNEAR MISSES\nCARS BLOWN UP\nROADBLOCKS DODGED\n\nPOINTS\n\n"
          "MULTIPLIER",
          38, Color(1.f, 1.f, 1.f, 0.75f), TextAnchor::UpperRight);
  GameObject& values = uiObject(s, "StatisticsValues", &stats.transform(), Vec2(0.62f, 0.f),
                                Vec2(1.f, 1.f), Vec2(0.5f), Vec2(20, 0), Vec2(0));
  addText(values, "", 38, kCyan, TextAnchor::UpperLeft);
  values.addComponent<game::PointsList>();

  // The score column sits beside the statistics, level with their top.
  GameObject& scoreHeading =
      uiObject(s, "ScoreHeading", &stats.transform(), Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
               Vec2(0.5f, 1.f), Vec2(800, -40), Vec2(700, 70));
  addText(scoreHeading, "FINAL SCORE", 60, kAmber, TextAnchor::MiddleCenter);
  typed(scoreHeading, 0.6f, 0.04f);

  // Not white: the count-up's flash is a jump to white and back to this colour.
  GameObject& score = uiObject(s, "ScoreCounter", &scoreHeading.transform(), Vec2(0.5f, 0.f),
                               Vec2(0.5f, 0.f), Vec2(0.5f, 1.f), Vec2(0, -10), Vec2(700, 160));
  addText(score, "0", 150, kCyan, TextAnchor::MiddleCenter);
  auto* blip = score.addComponent<engine::AudioSource>();
  blip->clip = gameClip("scoreBlip");
  blip->outputAudioMixerGroup = std::move(effectsGroup);  // under the sound slider
  blip->playOnAwake = false;
  score.addComponent<game::CountUpNFlash>();
  GameObject& previous = uiObject(s, "PreviousHighscore", &score.transform(), Vec2(0.5f, 0.f),
                                  Vec2(0.5f, 0.f), Vec2(0.5f, 1.f), Vec2(0, -10), Vec2(700, 50));
  addText(previous, "", 38, Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter);
  previous.setActive(false);
  score.setActive(false);
  stats.setActive(false);

  // Three across fit the 4:3 canvas (about 1660 units wide) with room between.
  GameObject& skip = button(s, "SkipButton", &panel.transform(), Vec2(-460, 90), "SKIP", kCyan);
  auto* skipper = skip.addComponent<game::SkipButton>();
  skipper->ScoreCounter = &score;
  skipper->GOs = {&stats, &score};
  GameObject& restart =
      button(s, "RestartButton", &panel.transform(), Vec2(460, 90), "RESTART", kMagenta);
  restart.addComponent<game::RestartButton>();
  GameObject& replay = button(s, "ReplayButton", &panel.transform(), Vec2(0, 90), "REPLAY", kAmber);
  replay.addComponent<game::ReplayButton>();

  panel.setActive(false);
  return panel;
}

}  // namespace content
