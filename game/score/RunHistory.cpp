/*
 * Keeps the last runs as plain integer preferences, seven keys to a slot, with the newest run in
 * slot 0. Load collects the slots that read accepts, and Add builds on Load: it puts the new run
 * in front, clears the old keys and writes the list back. A slot counts only when it is complete
 * and in range, so callers never see half a record.
 */
#include "game/score/RunHistory.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/Preferences.h"

using engine::Preferences;

namespace game {
namespace {

// read demands each of these keys and Add deletes each of them, so a field added to write must be
// listed here too, or it would be neither required nor cleared.
constexpr const char* kFields[] = {"score",      "distance", "topspeed", "cassettes",
                                   "nearmisses", "end",      "date"};

std::string key(int slot, const char* field) {
  return "run" + std::to_string(slot) + "." + field;
}

// Splits the number by decimal places: 20261224 gives 2026, 12 and 24. The day is held to 31
// whatever the month.
bool plausibleDate(int date) {
  const int year = date / 10000, month = date / 100 % 100, day = date % 100;
  return year >= 2000 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<RunRecord> read(int slot) {
  for (const char* field : kFields)
    if (!Preferences::hasKey(key(slot, field))) return std::nullopt;
  RunRecord r;
  r.score = Preferences::getInt(key(slot, "score"));
  r.distance = Preferences::getInt(key(slot, "distance"));
  r.topSpeed = Preferences::getInt(key(slot, "topspeed"));
  r.cassettes = Preferences::getInt(key(slot, "cassettes"));
  r.nearMisses = Preferences::getInt(key(slot, "nearmisses"));
  const int end = Preferences::getInt(key(slot, "end"));
  r.date = Preferences::getInt(key(slot, "date"));
  if (r.score < 0 || r.distance < 0 || r.topSpeed < 0 || r.cassettes < 0 || r.nearMisses < 0)
    return std::nullopt;
  // Tested as a plain int before the cast. The bounds rely on OutOfTime being the lowest value and
  // Busted the highest: an end added above it must move the upper bound, or its runs are dropped
  // on loading.
  if (end < static_cast<int>(RunEnd::OutOfTime) || end > static_cast<int>(RunEnd::Busted))
    return std::nullopt;
  if (!plausibleDate(r.date)) return std::nullopt;
  r.end = static_cast<RunEnd>(end);
  return r;
}

void write(int slot, const RunRecord& r) {
  Preferences::setInt(key(slot, "score"), r.score);
  Preferences::setInt(key(slot, "distance"), r.distance);
  Preferences::setInt(key(slot, "topspeed"), r.topSpeed);
  Preferences::setInt(key(slot, "cassettes"), r.cassettes);
  Preferences::setInt(key(slot, "nearmisses"), r.nearMisses);
  Preferences::setInt(key(slot, "end"), static_cast<int>(r.end));
  Preferences::setInt(key(slot, "date"), r.date);
}

}  // namespace

std::vector<RunRecord> RunHistory::Load() {
  std::vector<RunRecord> runs;
  for (int slot = 0; slot < kKept; ++slot)
    if (std::optional<RunRecord> r = read(slot)) runs.push_back(*r);
  return runs;
}

void RunHistory::Add(const RunRecord& run) {
  std::vector<RunRecord> runs = Load();
  runs.insert(runs.begin(), run);
  if (runs.size() > kKept) runs.resize(kKept);
  // The new list can be shorter than the old one when damaged slots fell out, so old keys would
  // linger behind it if they were not cleared first.
  for (int slot = 0; slot < kKept; ++slot)
    for (const char* field : kFields) Preferences::deleteKey(key(slot, field));
  for (size_t slot = 0; slot < runs.size(); ++slot) write(static_cast<int>(slot), runs[slot]);
}

const char* RunHistory::EndText(RunEnd end) {
  switch (end) {
    case RunEnd::Crashed:
      return "CRASHED";
    case RunEnd::Busted:
      return "BUSTED";
    case RunEnd::OutOfTime:
      break;
  }
  return "OUT OF TIME";
}

RunEnd RunHistory::EndFromText(const std::string& bigText) {
  if (bigText == "CRASHED!") return RunEnd::Crashed;
  if (bigText == "BUSTED!") return RunEnd::Busted;
  return RunEnd::OutOfTime;
}

int RunHistory::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 126, 11 and 24 become 20261224.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string RunHistory::DateText(int date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date % 100, date / 100 % 100, date / 10000);
  return text;
}

}  // namespace game
