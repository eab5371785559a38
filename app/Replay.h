#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace app {

// One frame as it was played: the raw seconds handed to the frame loop, whether
// the game was paused, the screen's size and what the input said (an index into
// Replay::inputs, which holds each state once for the frames it lasts).
struct ReplayFrame {
  double delta = 0.0;
  bool paused = false;
  int width = 0;
  int height = 0;
  uint32_t input = 0;
};

// What it takes to play a session of the game again frame for frame: how it was
// started, the preferences it started with, and every frame. The game is
// deterministic given these, so a replay reproduces the run, its trace and its
// score.
struct Replay {
  std::string version;  // of the game that recorded it
  std::optional<uint64_t> seed;
  std::string scene;
  bool noTraffic = false;
  bool autopilot = false;
  std::string preferences;  // their text at the start
  // The frame the run that was last started starts at (its menu): a replay shown
  // in the window runs the frames before it unseen.
  size_t showFrom = 0;
  std::vector<ReplayFrame> frames;
  std::vector<engine::InputState> inputs;
};

// Limits that keep a wrong file from exhausting memory: a replay of two hours at
// 300 frames a second is below both.
inline constexpr size_t kMaxReplayFrames = 2'200'000;
inline constexpr size_t kMaxReplayFileBytes = 512u << 20;

// Writes `replay` to `file` atomically (a temporary file renamed over it).
bool writeReplay(const Replay& replay, const std::string& file, std::string& error);
// Reads a replay; on failure one line saying why: not a replay, damaged (with the
// line), or recorded by another version of the game.
std::optional<Replay> readReplay(const std::string& file, std::string& error);

}  // namespace app
