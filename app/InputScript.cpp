/*
 * Turns a text of timed actions into input events. Each line goes through one builder, whether the
 * text comes from a string or a file, and the first bad line ends parsing with its number. The
 * finished list is then played back frame by frame: due actions are applied in file order, and at
 * most one pointer press or release happens per frame. An action that must wait holds back those
 * behind it, so the order in the file is the order the game sees.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/input/TapTargets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

using Kind = InputAction::Kind;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Takes the text only if strtod consumes all of it: "1.5x" stops at the x and fails, as do
// out-of-range values, infinity and NaN. On failure `out` keeps its old value.
bool number(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

// The text after the first `skip` words, trimmed.
std::string restAfter(const std::string& line, int skip) {
  // Each pass steps over blanks and then over one word. With skip 2, "2.0 tap-object Play Button"
  // leaves "Play Button", so names may contain spaces.
  size_t i = 0;
  for (int w = 0; w < skip; ++w) {
    i = line.find_first_not_of(" \t", i);
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  const size_t b = line.find_first_not_of(" \t", i);
  if (b == std::string::npos) return {};
  const size_t e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

// Builds the script one line at a time, so a file is never held whole.
class ScriptBuilder {
 public:
  // An error for this line, or nothing when it was taken.
  std::optional<std::string> add(const std::string& raw, int lineNo);
  InputScript take() { return std::move(script_); }

 private:
  InputScript script_;
  // Time of the last accepted action, the lower bound for the next one; equal times are allowed.
  double previous_ = 0.0;
};

// Everything from the first '#' is dropped, even inside a name. Blank and comment lines are
// accepted without adding an action, so they do not count towards the action limit.
std::optional<std::string> ScriptBuilder::add(const std::string& raw, int lineNo) {
  const std::string line = raw.substr(0, raw.find('#'));
  const std::vector<std::string> w = words(line);
  if (w.empty()) return std::nullopt;
  if (script_.actions.size() >= kMaxInputActions)
    return "more than " + std::to_string(kMaxInputActions) + " actions";
  InputAction a;
  a.line = lineNo;
  if (!number(w[0], a.time)) return "'" + escaped(w[0]) + "' is not a time in seconds";
  if (a.time < 0.0) return "the time " + escaped(w[0]) + " is before the start";
  if (a.time < previous_)
    return "the time " + escaped(w[0]) + " is earlier than the line before it";
  if (w.size() < 2) return "an action must follow the time";
  const std::string& action = w[1];
  // Shared by the three actions with coordinates; it fills a.point only when both numbers are
  // within 0 to 1.
  const auto point = [&]() -> std::optional<std::string> {
    if (w.size() != 4) return escaped(action) + " needs x and y";
    double x, y;
    if (!number(w[2], x) || !number(w[3], y) || x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0)
      return "x and y must be screen fractions from 0 to 1";
    a.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return std::nullopt;
  };
  if (action == "down" || action == "move" || action == "tap") {
    a.kind = action == "down" ? Kind::Down : action == "move" ? Kind::Move : Kind::Tap;
    if (auto why = point()) return why;
  } else if (action == "up") {
    a.kind = Kind::Up;
    if (w.size() != 2) return "up takes no arguments";
  } else if (action == "tap-object") {
    a.kind = Kind::TapObject;
    a.name = restAfter(line, 2);
    if (a.name.empty()) return "tap-object needs an object name";
  } else if (action == "key") {
    a.kind = Kind::Key;
    if (w.size() < 4 || (w.back() != "down" && w.back() != "up"))
      return "key needs a key name and down or up";
    a.keyDown = w.back() == "down";
    // For "1 key Left Shift down" this holds "Left Shift down"; cutting at the last blank and
    // trimming leaves "Left Shift". The check for four words above guarantees that a name remains.
    std::string name = restAfter(line, 2);
    name = name.substr(0, name.find_last_of(" \t"));
    name = name.substr(0, name.find_last_not_of(" \t") + 1);
    const std::optional<std::string> key = engine::KeyNames::canonical(name);
    if (!key) return "unknown key '" + escaped(name) + "'";
    a.name = *key;  // the name the keyboard reports, e.g. "Space"
  } else if (action == "set") {
    a.kind = Kind::Set;
    if (w.size() != 4) return "set needs Class.field and a number";
    std::string error;
    // The watch syntax can yield several entries, but an action sets exactly one field.
    const auto entries = engine::FieldWatch::parse(w[2], error);
    if (!entries || entries->size() != 1)
      return "set: '" + escaped(w[2]) + "' is not one Class.field";
    a.field = entries->front();
    if (!number(w[3], a.value)) return "set: '" + escaped(w[3]) + "' is not a number";
  } else {
    return "unknown action '" + escaped(action) + "'";
  }
  previous_ = a.time;
  script_.actions.push_back(std::move(a));
  return std::nullopt;
}

InputScriptParse failure(int lineNo, const std::string& why) {
  return InputScriptParse{std::nullopt, "input:" + std::to_string(lineNo) + ": " + why};
}

std::string lineTooLong() {
  return "the line is longer than " + std::to_string(kMaxInputLineBytes) + " bytes";
}

}  // namespace

// Backslashes are doubled so that an escaped byte cannot be confused with literal text. The loop
// variable is unsigned because its high half indexes `hex`: byte 0x1b gives "\x1b".
std::string escaped(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A final newline starts no extra line, and empty text gives a script with no actions.
InputScriptParse parseInputScript(const std::string& text) {
  ScriptBuilder builder;
  int lineNo = 0;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    ++lineNo;
    if (end - from > kMaxInputLineBytes) return failure(lineNo, lineTooLong());
    if (auto why = builder.add(text.substr(from, end - from), lineNo)) return failure(lineNo, *why);
    from = end + 1;
  }
  return InputScriptParse{builder.take(), {}};
}

InputScriptParse loadInputScript(const std::string& file) {
  // The deleter closes the file on every return path, and it is not run when the open failed.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in)
    return InputScriptParse{std::nullopt,
                            "input: cannot read " + escaped(file) + ": " + std::strerror(errno)};
  ScriptBuilder builder;
  std::string line;
  int lineNo = 1;
  size_t total = 0;
  for (int c; (c = std::getc(in.get())) != EOF;) {
    if (++total > kMaxInputFileBytes)
      return failure(
          lineNo, "the script is larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MB");
    if (c != '\n') {
      // Tested before the push, so 4096 bytes fit and the next one fails, the same limit as in
      // parseInputScript.
      if (line.size() >= kMaxInputLineBytes) return failure(lineNo, lineTooLong());
      line.push_back(char(c));
      continue;
    }
    if (auto why = builder.add(line, lineNo)) return failure(lineNo, *why);
    line.clear();
    ++lineNo;
  }
  // getc returns EOF for a read error too; without this test a partly read script would pass as
  // complete.
  if (std::ferror(in.get()))
    return InputScriptParse{std::nullopt,
                            "input: cannot read " + escaped(file) + ": " + std::strerror(errno)};
  // Takes a last line that has no newline; after a final newline the line is empty and adds
  // nothing.
  if (auto why = builder.add(line, lineNo)) return failure(lineNo, *why);
  return InputScriptParse{builder.take(), {}};
}

// Returns a position in pixels, not fractions. A widget's centre comes first; other objects are
// projected through the main camera. Each failure logs a warning with the script line.
std::optional<engine::Vec2> ScriptedInput::objectPoint(const InputAction& a) const {
  const std::string where = "input:" + std::to_string(a.line) + ": tap-object '" + a.name + "'";
  engine::GameObject* o = engine::Find(a.name);
  if (!o) {
    engine::Log::warning(where + ": no active object of that name; nothing tapped");
    return std::nullopt;
  }
  if (auto centre = engine::TapTargets::widgetCentre(*o)) return centre;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::warning(where + ": no main camera sees it; nothing tapped");
    return std::nullopt;
  }
  const engine::Vec3 p = camera->worldToScreenPoint(o->transform().position());
  if (p.z <= 0.f) {
    engine::Log::warning(where + ": it is behind the main camera; nothing tapped");
    return std::nullopt;
  }
  return engine::Vec2(p.x, p.y);
}

// True means the action is used up, even if it had no effect; false means it must be tried again
// next frame.
bool ScriptedInput::apply(const InputAction& a, bool& pointerChanged) {
  using engine::Input;
  const auto pixels = [](engine::Vec2 f) {
    // Script fractions count y from the top, pixels from the bottom: y 0.25 in a 720-pixel-high
    // window becomes 540.
    return engine::Vec2(f.x * engine::Screen::width(), (1.f - f.y) * engine::Screen::height());
  };
  switch (a.kind) {
    case Kind::Move:
      Input::pointerMove(pixels(a.point));
      return true;
    case Kind::Key:
      if (a.keyDown)
        Input::keyDown(a.name);
      else
        Input::keyUp(a.name);
      return true;
    case Kind::Set:
      if (!engine::FieldWatch::assign(a.field, a.value))
        engine::Log::warning("input:" + std::to_string(a.line) + ": set " + a.field.text +
                             ": nothing of that name takes a number now; nothing set");
      return true;
    case Kind::Down:
    case Kind::Up:
    case Kind::Tap:
    case Kind::TapObject:
      break;
  }
  if (pointerChanged) return false;  // one edge a frame: the next waits
  if (a.kind == Kind::Up) {
    Input::pointerUp();
  } else if (a.kind == Kind::TapObject) {
    const std::optional<engine::Vec2> at = objectPoint(a);
    // A target that was not found is dropped without using up this frame's pointer change.
    if (!at) return true;
    Input::pointerDown(*at);
    releasePending_ = true;
  } else {
    Input::pointerDown(pixels(a.point));
    releasePending_ = a.kind == Kind::Tap;
  }
  pointerChanged = true;
  return true;
}

// The frame's input state is reset before anything is applied. A tap's pending release comes next
// and counts as this frame's pointer change, so a press due now waits one more frame.
void ScriptedInput::input() {
  engine::Input::beginFrame();
  bool pointerChanged = false;
  if (releasePending_) {
    engine::Input::pointerUp();
    releasePending_ = false;
    pointerChanged = true;
  }
  const double now = engine::Time::realtimeExact();
  // Times never fall, so the first action not yet due ends the loop. The small tolerance keeps
  // rounding in the clock from delaying an action by a frame.
  while (next_ < script_.actions.size() && script_.actions[next_].time <= now + 1e-9) {
    if (!apply(script_.actions[next_], pointerChanged)) break;
    ++next_;
  }
}

}  // namespace app
