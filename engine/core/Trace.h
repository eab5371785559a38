#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The run's trace: JSON lines, one event per line, each stamped with "t"
// (unscaled seconds since start-up) and "frame". Off unless a file is opened.
class Trace {
 public:
  // Returns false (with an error line) when the file cannot be created.
  static bool open(const std::string& path);
  static void close();
  static bool enabled();
  // Writes `event` (which carries its "type") with the time stamps added.
  static void write(nlohmann::json event);
  static void flush();
};

}  // namespace engine
