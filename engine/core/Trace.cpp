/*
 * Keeps one process-wide trace file and appends each event as a line of JSON. The handle and the
 * first write error sit in one static TraceFile. After an error write() drops events until close()
 * reports it and clears the state.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct TraceFile {
  std::FILE* file = nullptr;
  int error = 0;  // errno of the first failed write
};

// Keeps only the first cause. Callers zero errno beforehand so that no stale code is recorded, and
// EIO stands in when none was set.
void noteFailure(TraceFile& t) {
  if (!t.error) t.error = errno ? errno : EIO;
}

TraceFile& trace() {
  static TraceFile t;
  return t;
}

}  // namespace

bool Trace::open(const std::string& path) {
  // Also clears an earlier error, which would otherwise block writes to the new file.
  close();
  trace().file = std::fopen(path.c_str(), "w");
  if (!trace().file) {
    Log::error("cannot open trace file " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool Trace::close(std::string* why) {
  TraceFile& t = trace();
  if (t.file) {
    errno = 0;
    if (std::fflush(t.file) != 0 || std::ferror(t.file)) noteFailure(t);
    if (std::fclose(t.file) != 0) noteFailure(t);
  }
  t.file = nullptr;
  const int error = t.error;
  t.error = 0;
  if (error && why) *why = std::strerror(error);
  return error == 0;
}

bool Trace::failed() {
  return trace().error != 0;
}

bool Trace::enabled() {
  return trace().file != nullptr;
}

void Trace::write(nlohmann::json event) {
  TraceFile& t = trace();
  std::FILE* f = t.file;
  if (!f || t.error) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = Time::realtimeExact();
  line["frame"] = Time::frameCount();
  if (event.contains("type")) line["type"] = event["type"];
  for (auto& [k, v] : event.items())
    if (k != "type") line[k] = v;
  // Compact output escapes newlines inside strings, so an event stays on one line; invalid UTF-8
  // is replaced instead of throwing.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) noteFailure(t);
}

void Trace::flush() {
  TraceFile& t = trace();
  errno = 0;
  if (t.file && std::fflush(t.file) != 0) noteFailure(t);
}

}  // namespace engine
