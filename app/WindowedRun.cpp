#include "app/WindowedRun.h"

#include "engine/core/Log.h"

namespace app {

int runWindowed(const Options&, engine::FrameLoop&, const std::string&) {
  engine::Log::error("this build cannot open a window yet; run with --headless");
  return 1;
}

}  // namespace app
