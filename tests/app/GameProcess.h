#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace testing_app {

struct GameRun {
  int status = -1;  // the program's exit status
  std::string stderrText;
};

// A scratch directory for one test's files, removed afterwards.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    char name[] = "/tmp/ch-test-XXXXXX";
    path = mkdtemp(name) ? name : "/tmp";
  }
  ~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// Runs the game binary with `env` variables and `args`, collecting its stderr.
// Mesa and SDL keep driver allocations until exit; the leak checker of a
// sanitizer build would count those, so it is off for the child.
inline GameRun runGame(const ScratchDir& dir, const std::string& env, const std::string& args,
                       const std::string& wrapper = "") {
  const std::string errFile = dir.file("stderr.txt");
  const std::string command = "cd '" + dir.path + "' && env " + env +
                              " ASAN_OPTIONS=detect_leaks=0" + " " + wrapper + " '" +
                              CH_GAME_BINARY + "' " + args + " 2> '" + errFile + "' > /dev/null";
  const int raw = std::system(command.c_str());
  GameRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.stderrText = text.str();
  return run;
}

}  // namespace testing_app
