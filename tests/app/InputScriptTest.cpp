/*
 * Checks text input scripts in two stages: parsing them into a list of timed actions, and playing
 * that list into the engine's input state. The parse tests feed strings or files to the parser and
 * expect either a script or one error line. The play tests move a parsed script into a
 * ScriptedInput, add it to a FrameLoop as a system, step the loop by hand, and read the static
 * engine::Input after each step. Because that state and the log's warning count are shared, the
 * tests sample Input frame by frame and compare warnings as differences.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TapTargets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "game/score/ScoreKeeping.h"

namespace {

using app::InputAction;
using app::parseInputScript;

TEST(InputScriptParseTest, AcceptedLines) {
  struct Case {
    const char* line;
    InputAction::Kind kind;
    double time;
    engine::Vec2 point;
    const char* name;
    bool keyDown;
  };
  using K = InputAction::Kind;
  // Inner spaces belong to an object or key name while trailing ones are dropped, and a key name
  // comes back in its proper case ("space" gives "Space"). A set leaves name empty, so its row
  // checks little beyond the kind and the time.
  const Case cases[] = {
      {"0 down 0.5 0.5", K::Down, 0.0, {0.5f, 0.5f}, "", false},
      {"1.25 move 0 1", K::Move, 1.25, {0.f, 1.f}, "", false},
      {"2 up", K::Up, 2.0, {}, "", false},
      {"  3   tap  1  0   # a comment", K::Tap, 3.0, {1.f, 0.f}, "", false},
      {"4 tap-object CarButton", K::TapObject, 4.0, {}, "CarButton", false},
      {"4 tap-object Settings Button  ", K::TapObject, 4.0, {}, "Settings Button", false},
      {"5 key Left down", K::Key, 5.0, {}, "Left", true},
      {"5 key space up", K::Key, 5.0, {}, "Space", false},
      {"6e0 key Left Shift down", K::Key, 6.0, {}, "Left Shift", true},
      {"7 set ScoreKeeping.elapsedSinceStart 450", K::Set, 7.0, {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = parseInputScript(std::string("# header\n\n") + c.line + "\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    // Must be an ASSERT: the next line indexes the first action, which an empty list does not
    // have.
    ASSERT_EQ(parsed.script->actions.size(), 1u);
    const InputAction& a = parsed.script->actions[0];
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_DOUBLE_EQ(a.time, c.time);
    EXPECT_EQ(a.point, c.point);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.keyDown, c.keyDown);
    EXPECT_EQ(a.line, 3);
  }
}

TEST(InputScriptParseTest, RejectedLinesNameTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message is matched whole, so a change of wording in the parser has to be made here too.
  // The last literal is split after \x01 because the f of "ft" is a hex digit and would otherwise
  // be read as part of the escape.
  const Case cases[] = {
      {"soon down 0.5 0.5", "input:1: 'soon' is not a time in seconds"},
      {"-1 up", "input:1: the time -1 is before the start"},
      {"nan up", "input:1: 'nan' is not a time in seconds"},
      {"1", "input:1: an action must follow the time"},
      {"1 jump", "input:1: unknown action 'jump'"},
      {"1 down 0.5", "input:1: down needs x and y"},
      {"1 tap 0.5 0.5 0.5", "input:1: tap needs x and y"},
      {"1 move 1.5 0.5", "input:1: x and y must be screen fractions from 0 to 1"},
      {"1 down -0.1 0", "input:1: x and y must be screen fractions from 0 to 1"},
      {"1 down a b", "input:1: x and y must be screen fractions from 0 to 1"},
      {"1 up now", "input:1: up takes no arguments"},
      {"1 tap-object   # no name", "input:1: tap-object needs an object name"},
      {"1 key Left", "input:1: key needs a key name and down or up"},
      {"1 key Left sideways", "input:1: key needs a key name and down or up"},
      {"1 key Lfet down", "input:1: unknown key 'Lfet'"},
      {"1 set ScoreKeeping.TimeLeft", "input:1: set needs Class.field and a number"},
      {"1 set Nobody.TimeLeft 3", "input:1: set: 'Nobody.TimeLeft' is not one Class.field"},
      {"1 set ScoreKeeping.nothing 3",
       "input:1: set: 'ScoreKeeping.nothing' is not one Class.field"},
      {"1 set ScoreKeeping.TimeLeft lots", "input:1: set: 'lots' is not a number"},
      {"# fine\n2 up\n1 up", "input:3: the time 1 is earlier than the line before it"},
      // Bytes from the file are shown escaped, never sent raw to the terminal.
      {"1 \x1b[31mboom\xff up", "input:1: unknown action '\\x1b[31mboom\\xff'"},
      {"t\\x up", "input:1: 't\\\\x' is not a time in seconds"},
      {"1 key L\x01"
       "ft down",
       "input:1: unknown key 'L\\x01ft'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseInputScript(c.text);
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// A file that is no script (a device, a huge log) stops with one line, without
// being read whole.
TEST(InputScriptParseTest, FilesBeyondTheLimitsStopAtTheLimit) {
  // A folder of this process's own: other copies of the suite may run at once.
  const std::string dir = ::testing::TempDir() + "ch-script-limits-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // The destructor removes the folder even when an ASSERT below returns from the test early.
  struct Cleanup {
    std::string dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{dir};
  const std::string longLine = dir + "/ch-long-line.txt";
  // The prefix "1 tap-object " has 13 characters, so with kMaxInputLineBytes more the second line
  // is 13 over the limit. The valid first line shows that the error counts lines. The temporary
  // stream closes at the end of the statement, so the file is complete before it is loaded.
  std::ofstream(longLine) << "0 up\n1 tap-object " << std::string(app::kMaxInputLineBytes, 'x')
                          << "\n";
  const std::string huge = dir + "/ch-huge-script.txt";
  {
    std::ofstream out(huge);
    const std::string comment(1000, '#');
    // Each pass writes 1001 bytes, and the loop ends once the total has passed the limit. The
    // lines are short comments, so neither the line limit nor the action limit can stop the load
    // first.
    for (size_t bytes = 0; bytes <= app::kMaxInputFileBytes; bytes += comment.size() + 1)
      out << comment << "\n";
  }
  const std::string many = dir + "/ch-many-actions.txt";
  {
    std::ofstream out(many);
    // The <= writes one action more than allowed. At 5 bytes a line, 200001 lines come to about 1
    // MB, well under the 4 MB size limit, so the action count is what stops the load. Equal times
    // are no error.
    for (size_t i = 0; i <= app::kMaxInputActions; ++i) out << "1 up\n";
  }
  // /dev/zero never ends and holds no newline, so the load returns only if the line limit is
  // applied while reading.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "input:1: the line is longer than 4096 bytes"},
      {longLine, "input:2: the line is longer than 4096 bytes"},
      {huge, "the script is larger than 4 MB"},
      {many, "input:200001: more than 200000 actions"},
  };
  for (const auto& [file, error] : cases) {
    SCOPED_TRACE(file);
    const auto parsed = app::loadInputScript(file);
    EXPECT_FALSE(parsed.script);
    EXPECT_NE(parsed.error.find(error), std::string::npos) << parsed.error;
  }
  // A line of exactly the limit is still a line; the same text parses the same way
  // from a file and from memory.
  const std::string edge = dir + "/ch-edge-script.txt";
  // "0.5 tap-object " is 15 characters, so the name fills the line to exactly the limit, newline
  // not counted. The last line has no newline and must still be parsed.
  const std::string text =
      "0.5 tap-object " + std::string(app::kMaxInputLineBytes - 15, 'y') + "\n0.7 tap 0.5 0.5";
  std::ofstream(edge) << text;
  const auto fromFile = app::loadInputScript(edge);
  const auto fromText = parseInputScript(text);
  ASSERT_TRUE(fromFile.script) << fromFile.error;
  ASSERT_TRUE(fromText.script) << fromText.error;
  ASSERT_EQ(fromFile.script->actions.size(), 2u);
  EXPECT_EQ(fromFile.script->actions[0].name, fromText.script->actions[0].name);
  EXPECT_EQ(fromFile.script->actions[1].line, 2);
}

TEST(InputScriptParseTest, AMissingFileIsNamed) {
  const auto parsed = app::loadInputScript("/nonexistent/dir/script.txt");
  EXPECT_FALSE(parsed.script);
  EXPECT_NE(parsed.error.find("input: cannot read /nonexistent/dir/script.txt"), std::string::npos);
}

// Plays a script through the real frame loop at 10 frames a second.
class ScriptedInputTest : public testing_render::RenderFixture {
 protected:
  // A copy of the pointer state after one frame, needed because the next frame overwrites what
  // Input holds.
  struct Frame {
    bool pressed, released, held;
    engine::Vec2 position;
  };
  std::vector<Frame> play(const std::string& text, int frames) {
    auto parsed = parseInputScript(text);
    // An EXPECT, since ASSERT macros return without a value and cannot be used in a function that
    // returns a vector.
    EXPECT_TRUE(parsed.script) << parsed.error;
    // Declared before the loop, so it outlives the loop that is given its address.
    app::ScriptedInput input(std::move(*parsed.script));
    engine::FrameLoop loop;
    loop.addSystem(&input);
    std::vector<Frame> seen;
    for (int i = 0; i < frames; ++i) {
      loop.frame(0.1);
      seen.push_back({engine::Input::pointerPressedThisFrame(),
                      engine::Input::pointerReleasedThisFrame(), engine::Input::pointerHeld(),
                      engine::Input::pointerPosition()});
    }
    return seen;
  }
};

TEST_F(ScriptedInputTest, ActionsLandInTheFrameTheirTimeIsReachedAndEveryEdgeIsSeen) {
  engine::Screen::setSize(200, 100);
  // Frame k ends at realtime 0.1 * (k + 1).
  const auto f = play("0.15 down 0.25 0.25\n0.15 up\n0.35 tap 1 1\n", 6);
  EXPECT_FALSE(f[0].pressed);
  EXPECT_TRUE(f[1].pressed);  // due at 0.15, seen in the frame at 0.2
  // Script fractions count y from the top, Input positions from the bottom: on a 200 by 100
  // screen, 0.25 0.25 becomes x = 50 and y = (1 - 0.25) * 100 = 75. Likewise the tap at 1 1 lands
  // at (200, 0).
  EXPECT_EQ(f[1].position, engine::Vec2(50.f, 75.f));
  EXPECT_TRUE(f[1].held);
  EXPECT_FALSE(f[1].released);
  EXPECT_TRUE(f[2].released);  // the up waited one frame so the press was held
  EXPECT_TRUE(f[3].pressed);   // the tap at 0.35
  EXPECT_EQ(f[3].position, engine::Vec2(200.f, 0.f));
  EXPECT_TRUE(f[4].released);  // and its release a frame later
  EXPECT_FALSE(f[5].pressed || f[5].released || f[5].held);
}

TEST_F(ScriptedInputTest, TapObjectUsesTheWidgetCentreOrTheMainCameraAndWarnsWhenAbsent) {
  engine::Screen::setSize(640, 360);
  engine::GameObject& cam = scene().createObject("cam");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  engine::GameObject& car = scene().createObject("Car");
  car.transform().setPosition({0.f, 0.f, 10.f});  // straight ahead: the screen's centre
  engine::GameObject& button = scene().createObject("Button");
  // The locator answers for the button alone. For the car it returns nothing, so the tap point has
  // to come from projecting the object through the main camera.
  engine::TapTargets::setWidgetLocator([&](engine::GameObject& o) -> std::optional<engine::Vec2> {
    if (&o == &button) return engine::Vec2(600.f, 20.f);
    return std::nullopt;
  });
  engine::GameObject& hidden = scene().createObject("Hidden");
  hidden.setActive(false);

  // The log's count runs on across tests, so only the difference is meaningful.
  const int warnings = engine::Log::warningCount();
  const auto f = play("0 tap-object Car\n0.2 tap-object Button\n0.4 tap-object Hidden\n", 6);
  // The locator is static and captures a local by reference, so it must be cleared before this
  // test returns.
  engine::TapTargets::setWidgetLocator(nullptr);
  EXPECT_TRUE(f[0].pressed);
  EXPECT_NEAR(f[0].position.x, 320.f, 1e-3f);
  EXPECT_NEAR(f[0].position.y, 180.f, 1e-3f);
  EXPECT_TRUE(f[1].released);
  // The press of the second tap comes in the frame after the first tap's release, so the two taps
  // stay apart.
  EXPECT_TRUE(f[2].pressed);
  EXPECT_EQ(f[2].position, engine::Vec2(600.f, 20.f));
  // The inactive object is not tapped; one warning says so.
  EXPECT_FALSE(f[4].pressed);
  EXPECT_FALSE(f[5].pressed);
  EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
  EXPECT_NE(engine::Log::lastMessage().find("tap-object 'Hidden'"), std::string::npos);
}

TEST_F(ScriptedInputTest, KeysFollowTheScript) {
  auto parsed = parseInputScript("0 key Space down\n0.25 key Space up\n");
  ASSERT_TRUE(parsed.script);
  app::ScriptedInput input(std::move(*parsed.script));
  engine::FrameLoop loop;
  loop.addSystem(&input);
  loop.frame(0.1);
  EXPECT_TRUE(engine::Input::keyPressedThisFrame("Space"));
  // The second frame ends at 0.2, before the key's release is due at 0.25: the key stays held, but
  // the press edge lasted one frame.
  loop.frame(0.1);
  EXPECT_TRUE(engine::Input::keyHeld("Space"));
  EXPECT_FALSE(engine::Input::keyPressedThisFrame("Space"));
  loop.frame(0.1);
  EXPECT_TRUE(engine::Input::keyReleasedThisFrame("Space"));
  // True once the last action has been played.
  EXPECT_TRUE(input.finished());
}

}  // namespace

// A set stages the game at its time: the field takes the number then, not before;
// with nothing to take it, one warning says so.
TEST_F(ScriptedInputTest, SetGivesAFieldItsNumberAtItsTime) {
  auto* keeper = scene().createObject("ScoreKeeper").addComponent<game::ScoreKeeping>();
  // Switched off so that the fields checked below change through the script alone.
  keeper->setEnabled(false);
  // The part before the slash names the object. The third target parses although the scene has no
  // such component, because whether something can take the number is settled when the action
  // plays.
  auto parsed = parseInputScript(
      "0.15 set ScoreKeeper/ScoreKeeping.elapsedSinceStart 450\n"
      "0.15 set ScoreKeeper/ScoreKeeping.TimeLeft 59.6\n"
      "0.25 set AICar.elTime 1\n");
  ASSERT_TRUE(parsed.script) << parsed.error;
  app::ScriptedInput input(std::move(*parsed.script));
  engine::FrameLoop loop;
  loop.addSystem(&input);
  loop.frame(0.1);
  EXPECT_EQ(keeper->elapsedSinceStart, 0);
  // This frame ends at 0.2 and passes 0.15. Both sets land in it together, unlike a down and up of
  // the same time, which are spread over two frames.
  loop.frame(0.1);
  EXPECT_EQ(keeper->elapsedSinceStart, 450);
  EXPECT_EQ(keeper->TimeLeft, 60);  // an int takes the number rounded
  // Taken just before the frame that reaches 0.25, so the one new warning can be pinned on the
  // third set.
  const int warnings = engine::Log::warningCount();
  loop.frame(0.1);
  EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
  EXPECT_NE(engine::Log::lastMessage().find("input:3: set AICar.elTime"), std::string::npos);
}
