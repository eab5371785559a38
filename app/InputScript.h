#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldWatch.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MathTypes.h"

namespace app {

// One line of an input script:
//   <t> down <x> <y> | move <x> <y> | up | tap <x> <y> | tap-object <name> | key <name> down|up
//     | set <Class.field> <number>   (a number or flag field of the first such component,
//                                     to stage a state of the game: a late run, a full clock)
// t in unscaled seconds since start-up; x, y screen fractions 0..1 from the top left.
struct InputAction {
  enum class Kind { Down, Move, Up, Tap, TapObject, Key, Set };
  Kind kind = Kind::Down;
  double time = 0.0;
  engine::Vec2 point{0.f};   // fractions, origin top left
  std::string name;          // object name, or the SDL key name
  engine::WatchEntry field;  // what a set action sets
  double value = 0.0;        // and to what
  bool keyDown = false;
  int line = 0;
};

struct InputScript {
  std::vector<InputAction> actions;  // in file order; times never fall
};

struct InputScriptParse {
  std::optional<InputScript> script;
  std::string error;  // "input:LINE: reason" when script is empty
};

// Limits that keep a wrong file (a device, a huge log) from exhausting memory.
inline constexpr size_t kMaxInputLineBytes = 4096;
inline constexpr size_t kMaxInputFileBytes = 4u << 20;
inline constexpr size_t kMaxInputActions = 200000;

InputScriptParse parseInputScript(const std::string& text);
// Reads the file line by line within the limits above.
InputScriptParse loadInputScript(const std::string& file);
// Text from a file shown in a message: bytes outside printable ASCII as \xNN.
std::string escaped(const std::string& text);

// Plays a script in place of the devices: in the input stage of each frame it
// applies every action due by Time::realtimeSinceStartup. A pointer press or
// release waits for the next frame when the pointer already changed in this one,
// so the game sees every press and every release; a tap releases a frame later.
class ScriptedInput : public engine::EngineSystem {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  void input() override;
  bool finished() const { return next_ >= script_.actions.size() && !releasePending_; }

 private:
  bool apply(const InputAction& a, bool& pointerChanged);
  std::optional<engine::Vec2> objectPoint(const InputAction& a) const;

  InputScript script_;
  size_t next_ = 0;
  bool releasePending_ = false;
};

}  // namespace app
