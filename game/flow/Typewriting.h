#pragma once
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace game {

// One step of a typewriter: adds the whole character of `story` at `at` to the
// label (when it still exists) and moves `at` past it. False once the story has
// been typed. The song title, the pop-ups and the results' lines all type this way
// and differ only in how long they wait between steps.
inline bool TypeNextCharacter(engine::Text* label, const std::string& story, size_t& at) {
  if (at >= story.size()) return false;
  const size_t n = engine::Utf8CharacterLength(story, at);
  if (label) label->text += story.substr(at, n);
  at += n;
  return true;
}

// The typewriters' count of whole seconds their complete text has been on screen:
// once a second (scaled), one more while `label` shows the complete text, else 0.
inline void CountSecondsShown(float& elapsed, int& secelapsed, const engine::Text& label,
                              bool completed) {
  if (engine::Mathf::Tick(elapsed, engine::Time::deltaTime()))
    secelapsed = label.enabled() && completed ? secelapsed + 1 : 0;
}

}  // namespace game
