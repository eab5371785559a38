#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Warnings and errors go to stderr and to the trace (through
// the sink the program installs); info goes to stdout only when verbose.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void debug(std::string_view text);
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  static void setSink(Sink sink);
  static void setVerbose(bool on);
  // Tests: keep messages in memory instead of printing them.
  static void setQuiet(bool on);

  static int warningCount();
  static int errorCount();
  static const std::string& lastMessage();
  static void resetCounts();
};

}  // namespace engine
