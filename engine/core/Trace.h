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
  // Returns false when any of the file's data could not be written; `why` says why.
  static bool close(std::string* why = nullptr);
  static bool enabled();
  // Writes `event` (which carries its "type") with the time stamps added.
  static void write(nlohmann::json event);
  static void flush();
  // A write failed (the disk is full, the file is gone): the trace is incomplete.
  static bool failed();
};

}  // namespace engine
