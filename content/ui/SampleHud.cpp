/*
 * Assembles the game scene's main canvas from back to front: menu controls, run texts, title logo,
 * full-screen overlays and last the demo label. Siblings created later are drawn over earlier
 * ones, so moving a call changes what covers what. The results panel hangs from the black screen
 * and therefore has to be built after it.
 */
#include "content/ui/SampleHud.h"

#include <string>
#include <utility>

#include "content/scenes/SceneClips.h"
#include "content/ui/MenuControls.h"
#include "content/ui/ResultsPanel.h"
#include "content/ui/RunTexts.h"
#include "content/ui/TitleLogo.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

GameObject& overlay(engine::Scene& s, const std::string& name, engine::Transform* parent,
                    Color color) {
  GameObject& o = uiFill(s, name, parent);
  auto* image = o.addComponent<engine::RawImage>();
  image->color = color;
  image->raycastTarget = false;  // overlays never swallow taps
  return o;
}

}  // namespace

GameObject& buildSampleHud(engine::Scene& s, engine::AudioMixerGroupPtr effectsGroup) {
  GameObject& canvasObject = s.createObject("Canvas");
  canvasObject.addComponent<engine::Canvas>();
  engine::Transform* canvas = &canvasObject.transform();
  buildMenuControls(s, canvas);
  buildRunTexts(s, canvas);
  buildTitleLogo(s, canvas);
  // Only the image is switched off, here and for "BackFade"; the objects stay active, so showing
  // either one means enabling its image again.
  overlay(s, "FlashAnim", canvas, Color(1.f, 1.f, 1.f, 0.f))
      .getComponent<engine::RawImage>()
      ->setEnabled(false);
  overlay(s, "BackFade", canvas, Color(0.02f, 0.f, 0.05f, 0.45f))
      .getComponent<engine::RawImage>()
      ->setEnabled(false);
  // Unlike the two overlays before it, this one is left enabled and opaque, with an animator that
  // carries its states.
  GameObject& black = overlay(s, "BlackScreen", canvas, Color(0.f, 0.f, 0.f, 1.f));
  addBlackScreenStates(*black.addComponent<engine::Animator>());
  buildResultsPanel(s, black, std::move(effectsGroup));
  // Shown over everything while the game plays a run by itself.
  GameObject& demo =
      uiObject(s, kDemoLabel, canvas, engine::Vec2(0.5f, 0.f), engine::Vec2(0.5f, 0.f),
               engine::Vec2(0.5f, 0.f), engine::Vec2(0.f, 4.f), engine::Vec2(600.f, 96.f));
  addText(demo, "DEMO", 84, Color(1.f, 0.25f, 0.85f, 0.9f), engine::TextAnchor::MiddleCenter)
      .raycastTarget = false;  // a tap anywhere ends the demo, whatever is under it
  demo.setActive(false);
  return canvasObject;
}

}  // namespace content
