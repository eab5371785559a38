/*
 * Routes messages through a single write, which counts them, remembers the latest warning or
 * error, prints, and calls the sink. The state is one process-wide object shared by the static
 * methods.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  Log::Sink sink;
  bool verbose = false;
  bool quiet = false;
  int warnings = 0;
  int errors = 0;
  std::string last;
};

// A local static is built on first use, so logging works even from another file's static
// initializers.
LogState& state() {
  static LogState s;
  return s;
}

const char* label(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}

}  // namespace

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (level == LogLevel::Warning) ++s.warnings;
  if (level == LogLevel::Error) ++s.errors;
  if (level >= LogLevel::Warning) s.last.assign(text);
  if (!s.quiet) {
    if (level >= LogLevel::Warning) {
      // The explicit length is needed because a string_view need not end in a null character.
      std::fprintf(stderr, "%s: %.*s\n", label(level), static_cast<int>(text.size()),
                   text.data());
    } else if (s.verbose) {
      std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
  }
  // Outside the quiet test on purpose of order: quiet silences printing, while counts, last
  // message and sink carry on.
  if (s.sink && level >= LogLevel::Warning) s.sink(level, text);
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::setVerbose(bool on) { state().verbose = on; }
void Log::setQuiet(bool on) { state().quiet = on; }
int Log::warningCount() { return state().warnings; }
int Log::errorCount() { return state().errors; }
const std::string& Log::lastMessage() { return state().last; }
// Clears the counts and last message only; the sink and both switches stay as set.
void Log::resetCounts() {
  state().warnings = 0;
  state().errors = 0;
  state().last.clear();
}

}  // namespace engine
