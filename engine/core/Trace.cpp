#include "engine/core/Trace.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct TraceFile {
  std::FILE* file = nullptr;
};

TraceFile& trace() {
  static TraceFile t;
  return t;
}

}  // namespace

bool Trace::open(const std::string& path) {
  close();
  trace().file = std::fopen(path.c_str(), "w");
  if (!trace().file) {
    Log::error("cannot open trace file " + path);
    return false;
  }
  return true;
}

void Trace::close() {
  if (trace().file) std::fclose(trace().file);
  trace().file = nullptr;
}

bool Trace::enabled() { return trace().file != nullptr; }

void Trace::write(nlohmann::json event) {
  std::FILE* f = trace().file;
  if (!f) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["t"] = Time::realtimeExact();
  line["frame"] = Time::frameCount();
  if (event.contains("type")) line["type"] = event["type"];
  for (auto& [k, v] : event.items())
    if (k != "type") line[k] = v;
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::fwrite(text.data(), 1, text.size(), f);
}

void Trace::flush() {
  if (trace().file) std::fflush(trace().file);
}

}  // namespace engine
