#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/music/Soundtrack.h"
#include "content/scenes/Scenes.h"

int main(int argc, char** argv) {
  content::registerScenes();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "cassette-highway: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(app::usageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::printf("cassette-highway %s\n", CH_VERSION);
    return 0;
  }
  // The songs take a few seconds to make: start at once, in the background. A
  // headless run only needs them when it records its sound; a windowed run starts
  // them once its window is open.
  if (parsed.options->headless && !parsed.options->audioOut.empty()) content::Soundtrack::enable();
  const int status = app::runGame(*parsed.options);
  content::Soundtrack::shutdown();
  return status;
}
