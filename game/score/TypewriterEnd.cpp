/*
 * Types a label's text character by character in real time and then activates the first child
 * object. start takes the full text out of the label and begins InitialWait, which hands over to
 * PlayText. update watches the label from outside the routines and reacts once when it equals the
 * full text.
 */
#include "game/score/TypewriterEnd.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/core/Mathf.h"
#include "game/flow/Typewriting.h"
#include "game/score/WaitForRealSeconds.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TypewriterEnd);

TypewriterEnd::TypewriterEnd() {
  // startRoutine is given these names, so they must match the strings used in ReadyToStart and
  // InitialWait.
  declareRoutine("InitialWait", [this] { return InitialWait(); });
  declareRoutine("PlayText", [this] { return PlayText(); });
}

void TypewriterEnd::fields(FieldVisitor& v) {
  v.field("story", story);
  v.field("completed", completed);
  v.field("readyToStart", readyToStart);
  v.field("secelapsed", secelapsed);
  v.field("howLong", howLong);
  v.field("howLonginit", howLonginit);
  v.field("elapsed", elapsed);
  v.field("Color", Color);
  v.field("origColor", origColor);
}

void TypewriterEnd::start() {
  Text& label = RequireComponent<Text>(gameObject(), "TypewriterEnd");
  txt = &label;
  // Must be copied before the label is cleared: both the typing and the test for the end work from
  // it.
  story = label.text;
  label.text.clear();
  completed = false;
  readyToStart = true;
  Color = origColor = label.color;
  label.setEnabled(true);
  ReadyToStart();
}

void TypewriterEnd::ReadyToStart() {
  if (Text* label = txt.get()) label->setEnabled(true);
  startRoutine("InitialWait");
  elapsed = 0.f;
  secelapsed = 0;
}

Routine TypewriterEnd::InitialWait() {
  co_await WaitForRealSeconds(howLonginit);
  startRoutine("PlayText");
}

Routine TypewriterEnd::PlayText() {
  // The pause follows each character for which TypeNextCharacter returns true; the first false
  // ends the routine.
  for (size_t at = 0; TypeNextCharacter(txt.get(), story, at);) co_await WaitForRealSeconds(howLong);
}

void TypewriterEnd::update() {
  Text* label = txt.get();
  if (!label) return;
  CountSecondsShown(elapsed, secelapsed, *label, completed);
  // The completed flag makes this happen once. An empty story matches without any typing.
  if (label->text == story && !completed) {
    completed = true;
    // Reveal the next element, unless the scene already shows it.
    if (transform().childCount() > 0) {
      GameObject& next = transform().child(0)->gameObject();
      if (!next.activeSelf()) next.setActive(true);
    }
  }
}

}  // namespace game
