/*
 * Moves the label's text into story at start, then types it back once ReadyToStart is called. The
 * PlayText routine appends the characters, while update notices completion by comparing label and
 * story, counts the seconds shown, fades and clears. Subclasses change the pace and the ending
 * through the virtual methods.
 */
#include "game/flow/TextTypeWriter.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/Typewriting.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(TextTypeWriter);

TextTypeWriter::TextTypeWriter() {
  declareRoutine("PlayText", [this] { return PlayText(); });
}

void TextTypeWriter::fields(FieldVisitor& v) {
  v.field("story", story);
  v.field("completed", completed);
  v.field("readyToStart", readyToStart);
  v.field("fadeOut", fadeOut);
  v.field("secondsToRead", secondsToRead);
  v.field("elapsed", elapsed);
  v.field("secelapsed", secelapsed);
  v.field("tVelocity", tVelocity);
  v.field("Color", Color);
  v.field("origColor", origColor);
}

void TextTypeWriter::takeText(bool hidden) {
  Text& label = RequireComponent<Text>(gameObject(), typeName());
  txt = &label;
  story = label.text;
  label.text.clear();
  fadeOut = completed = readyToStart = false;
  Color = origColor = label.color;
  label.setEnabled(!hidden);
}

void TextTypeWriter::start() {
  takeText(/*hidden=*/true);
  secondsToRead = 5.f;
}

// The label must be empty here, as takeText and the clearing in update leave it: PlayText only
// appends, and leftover text would keep the label from matching story.
void TextTypeWriter::ReadyToStart() {
  if (Text* label = txt.get()) label->setEnabled(true);
  startRoutine("PlayText");
  elapsed = 0.f;
  secelapsed = 0;
}

Routine TextTypeWriter::PlayText() {
  for (size_t at = 0; TypeNextCharacter(txt.get(), story, at);) co_await WaitSeconds{characterPause()};
}

void TextTypeWriter::update() {
  Text* label = txt.get();
  if (!label) return;
  CountSecondsShown(elapsed, secelapsed, *label, completed);
  if (label->text == story) completed = true;
  const auto shown = static_cast<float>(secelapsed);
  if (secondsToRead <= shown && shown <= secondsToRead + fadeWindow()) fadeOut = true;
  if (fadeOut) {
    Color.a = Mathf::SmoothDamp(Color.a, 0.f, tVelocity, fadeSmoothTime());
    label->color = Color;
  }
  // With 5 seconds to read, the fade starts at count 5 and this runs at 9, the first count above 5
  // + 3. The disabled label makes the next tick zero the count.
  if (shown > secondsToRead + clearAfter()) {
    fadeOut = false;
    label->setEnabled(false);
    label->text.clear();
    tVelocity = 0.f;
    Color = origColor;
    label->color = Color;
    completed = false;
    cleared();
  }
}

}  // namespace game
