#pragma once
#include <string>
#include <vector>

namespace game {

// How a run ended, as stored (the numbers are in players' files: never reuse one).
enum class RunEnd { OutOfTime = 1, Crashed = 2, Busted = 3 };

// One finished run as the STATS page shows it.
struct RunRecord {
  int score = 0;
  int distance = 0;  // metres
  int topSpeed = 0;  // km/h
  int cassettes = 0;
  int nearMisses = 0;
  RunEnd end = RunEnd::OutOfTime;
  int date = 0;  // the local date as YYYYMMDD
};

// The last runs, newest first, kept in the preferences beside the high score as
// "run0.score", "run0.distance", ... "run9.date". An entry that was damaged or
// edited out of range is left out; the others stay.
class RunHistory {
 public:
  static constexpr int kKept = 10;

  static std::vector<RunRecord> Load();
  // Puts `run` first and keeps the newest kKept (damaged entries go). Changes the
  // preferences only; the caller saves them.
  static void Add(const RunRecord& run);
  // "OUT OF TIME", "CRASHED", "BUSTED".
  static const char* EndText(RunEnd end);
  // The end of a run from the text it ended with ("CRASHED!", "BUSTED!"; anything
  // else is the countdown's).
  static RunEnd EndFromText(const std::string& bigText);
  // Today's local date as YYYYMMDD.
  static int Today();
  // "24.12.2026".
  static std::string DateText(int date);
};

}  // namespace game
