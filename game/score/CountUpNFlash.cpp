/*
 * Presents the final score by counting a label up from 0, flashing it and then revealing the first
 * child. The steps are handed on through `phase`: PlayText() sets 1 when the count arrives,
 * update() starts TextFlash() while it is 1, and the flash sets 2 when the colour is back.
 * update() then shows the child and moves to 3, so the reveal happens once. Skip() writes the
 * final number and jumps to 2.
 */
#include "game/score/CountUpNFlash.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreKeeping.h"
#include "game/score/WaitForRealSeconds.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(CountUpNFlash);

void CountUpNFlash::fields(FieldVisitor& v) {
  v.field("story", story);
  v.field("completed", completed);
  v.field("readyToStart", readyToStart);
  v.field("secelapsed", secelapsed);
  v.field("colorDamp", colorDamp);
  v.field("elapsed", elapsed);
  v.field("counter", counter);
  v.field("cVelocity", cVelocity);
  v.field("dVelocity", dVelocity);
  v.field("phase", phase);
  v.field("Color", Color);
  v.field("origColor", origColor);
}

void CountUpNFlash::start() {
  const char* who = "CountUpNFlash";
  BlipSound = &RequireComponent<AudioSource>(gameObject(), who);
  Text& label = RequireComponent<Text>(gameObject(), who);
  txt = &label;
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", who);
  if (transform().childCount() == 0)
    throw SceneFault("CountUpNFlash: object '" + gameObject().name() +
                     "' has no child for the previous-highscore line");
  Text& previousLine = RequireComponent<Text>(transform().child(0)->gameObject(), who);

  // The result was stored when the run ended; this presents it (and stores it
  // now if the panel is shown without that).
  game::ScoreKeeping& keeper = *ScoreKeeping;
  // Has to come before the two reads below, so that the score and the previous best are taken from
  // a stored result.
  keeper.StoreRunResult(*GameControllerScript);
  story = keeper.hiScoreCurrent;
  previousLine.text = "PREVIOUS HIGHSCORE: " + std::to_string(keeper.hiScoreBefore);

  label.text = "0";
  completed = false;
  readyToStart = true;
  // Saved before any flash whitens the label, as this is the colour the fade returns to and is
  // compared with.
  Color = origColor = label.color;
  label.setEnabled(true);
  ReadyToStart();
}

void CountUpNFlash::ReadyToStart() {
  if (Text* label = txt.get()) label->setEnabled(true);
  startRoutine("PlayText", PlayText());
  elapsed = 0.f;
  secelapsed = 0;
}

void CountUpNFlash::update() {
  if (Mathf::Tick(elapsed, Time::deltaTime())) {
    const Text* label = txt.get();
    if (label && label->enabled() && completed)
      secelapsed += 1;
    else
      secelapsed = 0;
  }
  // Restarted every frame until one of the flashes has brought the colour back.
  if (phase == 1) startRoutine("TextFlash", TextFlash());
  if (phase == 2) {
    phase = 3;
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
  }
}

void CountUpNFlash::Skip() {
  if (Text* label = txt.get()) label->text = std::to_string(story);
  phase = 2;
}

Routine CountUpNFlash::PlayText() {
  while (true) {
    // Compares the rounded number, because the smoothing creeps up on its target: for a story of
    // 100, a counter of 99.6 already ends the count. A story of 0 ends it at once, with the "0"
    // from start() still showing.
    if (Mathf::RoundToInt(counter) >= story) {
      phase = 1;
      co_return;
    }
    counter = Mathf::SmoothDamp(counter, static_cast<float>(story), cVelocity, 0.02f);
    if (Text* label = txt.get()) label->text = std::to_string(Mathf::RoundToInt(counter));
    // Suspends between steps so that the numbers in between can be seen; the loop has no other
    // pause.
    co_await WaitForRealSeconds(0.00001f);
  }
}

Routine CountUpNFlash::TextFlash() {
  if (AudioSource* blip = BlipSound.get()) blip->play();
  if (Text* label = txt.get()) label->color = engine::Color(1.f);
  while (true) {
    Text* label = txt.get();
    // A missing label also ends the flash, so the previous-highscore line still gets revealed. A
    // label whose own colour equals the flash colour passes this test at once.
    if (!label || Mathf::ColorEquals(label->color, origColor)) {
      phase = 2;
      co_return;
    }
    // Every running flash advances the same shared fade.
    colorDamp = Mathf::SmoothDamp(colorDamp, 1.f, dVelocity, 0.1f);
    // Blends from the present colour, not from white, so the steps compound: at a colorDamp of 0.5
    // each one covers half of what is left.
    label->color = Mathf::Lerp(label->color, origColor, colorDamp);
    // The label shrinks from 1.1 times its size back to 1 along with the fade; at a colorDamp of
    // 0.5 it stands at 1.05.
    const float s = Mathf::Lerp(1.1f, 1.f, colorDamp);
    transform().setLocalScale(Vec3(s, s, 1.f));
    co_await WaitForRealSeconds(0.00001f);
  }
}

}  // namespace game
