/*
 * Stores a session as lines of JSON, a header and then one line per frame, and reads it back.
 * writeReplay() leaves out what a frame shares with the one before it, and readReplay() carries
 * those values forward, so the order of lines matters. The two functions, like inputJson() and
 * inputFrom(), have to change together. The reader settles size, type, version and frame count
 * before it takes any frame, and gives bad content back as error text with no replay.
 */
#include "app/Replay.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kReplayType = "cassette-highway replay";

// False flags and empty sets are left out, since inputFrom() fills in the same defaults. The
// position is written even at 0, 0 because the reader requires x and y.
json inputJson(const engine::InputState& s) {
  json j = json::object();
  if (s.pressed) j["pressed"] = true;
  if (s.released) j["released"] = true;
  if (s.held) j["held"] = true;
  j["x"] = s.position.x;
  j["y"] = s.position.y;
  if (!s.keysHeld.empty()) j["keysHeld"] = s.keysHeld;
  if (!s.keysPressed.empty()) j["keysPressed"] = s.keysPressed;
  if (!s.keysReleased.empty()) j["keysReleased"] = s.keysReleased;
  if (s.gamepadConnected) j["gamepad"] = true;
  if (!s.axes.empty()) j["axes"] = s.axes;
  if (!s.buttonsHeld.empty()) j["buttonsHeld"] = s.buttonsHeld;
  if (!s.buttonsPressed.empty()) j["buttonsPressed"] = s.buttonsPressed;
  return j;
}

// Throws json errors on a wrong shape; the caller names the line.
engine::InputState inputFrom(const json& j) {
  engine::InputState s;
  s.pressed = j.value("pressed", false);
  s.released = j.value("released", false);
  s.held = j.value("held", false);
  s.position = engine::Vec2(j.at("x").get<float>(), j.at("y").get<float>());
  s.keysHeld = j.value("keysHeld", std::set<std::string>());
  s.keysPressed = j.value("keysPressed", std::set<std::string>());
  s.keysReleased = j.value("keysReleased", std::set<std::string>());
  s.gamepadConnected = j.value("gamepad", false);
  s.axes = j.value("axes", std::map<std::string, float>());
  s.buttonsHeld = j.value("buttonsHeld", std::set<std::string>());
  s.buttonsPressed = j.value("buttonsPressed", std::set<std::string>());
  return s;
}

}  // namespace

bool writeReplay(const Replay& replay, const std::string& file, std::string& error) {
  std::ostringstream out;
  json header = {{"type", kReplayType},           {"version", replay.version},
                 {"scene", replay.scene},         {"noTraffic", replay.noTraffic},
                 {"autopilot", replay.autopilot}, {"preferences", replay.preferences},
                 {"showFrom", replay.showFrom},   {"frames", replay.frames.size()}};
  // A session without a seed gets an explicit null: the reader looks the key up with at(), which
  // throws if it is absent.
  header["seed"] = replay.seed ? json(*replay.seed) : json(nullptr);
  out << header.dump() << '\n';
  // A frame line carries the screen and the input only when they changed.
  const ReplayFrame* previous = nullptr;
  for (const ReplayFrame& f : replay.frames) {
    json line = {{"d", f.delta}};
    if (f.paused) line["paused"] = true;
    if (!previous || previous->width != f.width || previous->height != f.height)
      line["screen"] = {f.width, f.height};
    // Compares indices, not contents. Frames with inputs 0, 0, 1 write the first and third; the
    // reader numbers states by order of appearance, so these become 0 and 1 again.
    if (!previous || previous->input != f.input)
      line["input"] = inputJson(replay.inputs.at(f.input));
    out << line.dump() << '\n';
    previous = &f;
  }
  const std::filesystem::path target(file);
  std::error_code ec;
  // A failure here is not reported at once; it shows when the temporary file cannot be opened.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // The temporary file sits in the target's own directory, so the rename stays within one file
  // system. The process id keeps two running games from writing to the same one.
  const std::string tmp = file + ".tmp." + std::to_string(getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << out.str();
    // Pushes the buffered text out now, so that a write error shows in the stream's state before
    // the rename replaces the earlier replay.
    f.flush();
    if (!f) {
      std::filesystem::remove(tmp, ec);
      error = "cannot write the replay " + tmp;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(tmp, ec);
    error = "cannot write the replay " + file;
    return false;
  }
  return true;
}

std::optional<Replay> readReplay(const std::string& file, std::string& error) {
  const std::string what = "cannot play the replay " + file + ": ";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = what + ec.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(file, ec) || size > kMaxReplayFileBytes) {
    error = what + "not a replay file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string line;
  Replay r;
  size_t expected = 0;
  try {
    if (!std::getline(in, line)) throw std::runtime_error("empty");
    const json header = json::parse(line);
    if (!header.is_object() || header.value("type", "") != kReplayType) {
      error = what + "not a replay file";
      return std::nullopt;
    }
    r.version = header.at("version").get<std::string>();
    // Checked before the remaining header fields, so a replay of another version gets this message
    // even if its other fields differ.
    if (r.version != CH_VERSION) {
      error =
          what + "it was recorded by version " + r.version + " of the game, this is " + CH_VERSION;
      return std::nullopt;
    }
    if (!header.at("seed").is_null()) r.seed = header.at("seed").get<uint64_t>();
    r.scene = header.at("scene").get<std::string>();
    r.noTraffic = header.at("noTraffic").get<bool>();
    r.autopilot = header.at("autopilot").get<bool>();
    r.preferences = header.at("preferences").get<std::string>();
    r.showFrom = header.at("showFrom").get<size_t>();
    expected = header.at("frames").get<size_t>();
  } catch (const std::exception&) {
    error = what + "not a replay file";
    return std::nullopt;
  }
  // Has to come before the reserve below, which would otherwise allocate whatever count the header
  // claims.
  if (expected > kMaxReplayFrames) {
    error = what + "damaged (" + std::to_string(expected) + " frames is more than a replay holds)";
    return std::nullopt;
  }
  r.frames.reserve(expected);
  // Lives outside the loop so that screen and input last until a line changes them; delta and
  // paused are set anew by each line.
  ReplayFrame current;
  size_t lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    try {
      const json j = json::parse(line);
      current.delta = j.at("d").get<double>();
      if (!std::isfinite(current.delta) || current.delta < 0.0)
        throw std::runtime_error("bad frame time");
      current.paused = j.value("paused", false);
      if (j.contains("screen")) {
        current.width = j.at("screen").at(0).get<int>();
        current.height = j.at("screen").at(1).get<int>();
      } else if (r.frames.empty()) {
        throw std::runtime_error("no screen");
      }
      // Only the first frame must bring its own input, as there is nothing earlier to carry over;
      // the same goes for the screen above.
      if (j.contains("input")) {
        r.inputs.push_back(inputFrom(j.at("input")));
        current.input = static_cast<uint32_t>(r.inputs.size() - 1);
      } else if (r.frames.empty()) {
        throw std::runtime_error("no input");
      }
      if (current.width < 1 || current.height < 1) throw std::runtime_error("bad screen");
    } catch (const std::exception&) {
      error = what + "damaged at line " + std::to_string(lineNumber);
      return std::nullopt;
    }
    // Tested before the push: with 3 frames promised, a fourth valid line fails here and the list
    // never outgrows its reserve.
    if (r.frames.size() >= expected) {
      error =
          what + "damaged at line " + std::to_string(lineNumber) + " (more frames than it says)";
      return std::nullopt;
    }
    r.frames.push_back(current);
  }
  // Catches a file cut off cleanly between two lines, where each line that is left still parses.
  if (r.frames.size() != expected) {
    error = what + "damaged (it ends after " + std::to_string(r.frames.size()) + " of " +
            std::to_string(expected) + " frames)";
    return std::nullopt;
  }
  // A start past the end falls back to 0, which shows the replay from its first frame instead of
  // hiding all of it.
  if (r.showFrom > r.frames.size()) r.showFrom = 0;
  return r;
}

}  // namespace app
