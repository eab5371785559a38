/*
 * Turns the command line into an Options value or into one message saying why it was refused. A
 * single pass from left to right matches each argument, takes its value where it needs one and
 * checks that value alone. Rules that involve several options wait until the pass is over, so the
 * order of the arguments does not matter to them. The first failure ends the parse, and no partly
 * filled Options comes back with it.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/SceneManager.h"

namespace app {
namespace {

// The whole text must be one finite number: "1.5s" fails because strtod stops at the s, and "inf"
// and "nan" are read but refused. On failure out keeps its old value.
bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error such as 1e999 but does not clear it, so an older error
  // would refuse a good number.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Digits only: strtoull alone would take " -1" as 2^64 - 1.
bool parseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // Digits alone can still overflow: 18446744073709551616, one past the largest 64-bit value, sets
  // errno.
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

// 2^53: every whole frame count up to here is exact in a double.
constexpr double kMaxFrames = 9007199254740992.0;

std::string formatNumber(double v) {
  char text[32];
  // Six significant digits, for messages only: 1/60 reads 0.0166667.
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

}  // namespace

// Kept by hand beside parseCommandLine(): a new option needs a line here as well as a branch
// there.
std::string usageText() {
  return "usage: cassette-highway [options]\n"
         "  --headless            no window, no audio device, virtual clock, as fast as possible\n"
         "  --fps N               frames per virtual second (default 60)\n"
         "  --seconds S           stop after S seconds of unscaled time\n"
         "  --seed N              seed of the random generator\n"
         "  --scene NAME          start in NAME instead of the intro scene\n"
         "  --input FILE          scripted pointer and key input\n"
         "  --autopilot           a driver bot plays\n"
         "  --no-traffic          no traffic on the road\n"
         "  --time-of-day L       hold the light cycle at L, 0 (night) to 1 (brightest dusk)\n"
         "  --trace FILE          JSON lines: game events and sampled watched fields\n"
         "  --watch LIST          Class.field or Object/Class.field, comma separated\n"
         "  --sample-every S      seconds between samples of the watched fields (default 0.5)\n"
         "  --prefs FILE          preferences file\n"
         "  --size WxH            screen size (also headless, for camera maths)\n"
         "  --screenshot T:FILE   save a PNG of the frame shown at time T (repeatable)\n"
         "  --audio-out FILE      with --headless: render the mix to a WAV file\n"
         "  --replay FILE         play a recorded session back (any key or touch ends it)\n"
         "  --frame-stats         the trace's samples carry fps, frame times and draw calls\n"
         "  --time-passes         windowed: measure the GPU's milliseconds per render pass\n"
         "  --render-scale S      the 3D scene drawn at S (0.25 to 1) of the window's size,\n"
         "                        or 'auto': lowered while frames run over 1/60 s\n"
         "  --help                this text\n"
         "  --version             the game's version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  std::string watchList;
  const auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on, so the value is not read again as an option. It takes the
    // next argument as it stands, even with a leading dash; that is how "--seconds -1" reaches the
    // check for a positive number.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--no-traffic") {
      o.noTraffic = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--time-passes") {
      o.timePasses = true;
    } else if (a == "--render-scale") {
      if (!value(v)) return fail("--render-scale needs a number from 0.25 to 1, or 'auto'");
      double n;
      if (v == "auto")
        o.dynamicResolution = true;
      else if (parseNumber(v, n) && n >= 0.25 && n <= 1.0)
        o.renderScale = static_cast<float>(n);
      else
        return fail("--render-scale needs a number from 0.25 to 1, or 'auto', not '" + v + "'");
    } else if (a == "--help" || a == "-h") {
      // Just noted, like --version: the loop goes on, and a bad argument further along still fails
      // the parse.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--fps" || a == "--seconds" || a == "--sample-every") {
      if (!value(v)) return fail(a + " needs a number");
      double n;
      // Zero has to go too: the frame length below is 1 / fps.
      if (!parseNumber(v, n) || n <= 0.0)
        return fail(a + " needs a positive number, not '" + v + "'");
      if (a == "--fps") {
        if (n > 10000.0) return fail("--fps " + v + " is too high (at most 10000)");
        o.fps = n;
      } else if (a == "--seconds") {
        o.seconds = n;
      } else {
        o.sampleEvery = n;
      }
    } else if (a == "--time-of-day") {
      if (!value(v)) return fail("--time-of-day needs a number from 0 to 1");
      double n;
      if (!parseNumber(v, n) || n < 0.0 || n > 1.0)
        return fail("--time-of-day needs a number from 0 to 1, not '" + v + "'");
      o.timeOfDay = static_cast<float>(n);
    } else if (a == "--seed") {
      if (!value(v)) return fail("--seed needs a whole number");
      uint64_t n;
      if (!parseUnsigned(v, n)) return fail("--seed needs a whole number, not '" + v + "'");
      o.seed = n;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      // Looked up during the parse, so whatever SceneManager answers from must be in place before
      // this function is called.
      if (!engine::SceneManager::hasScene(v)) return fail("--scene: no scene named '" + v + "'");
      o.scene = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a file name");
      o.replayFile = v;
    } else if (a == "--input" || a == "--trace" || a == "--prefs" || a == "--audio-out") {
      if (!value(v) || v.empty()) return fail(a + " needs a file name");
      if (a == "--input")
        o.inputFile = v;
      else if (a == "--trace")
        o.traceFile = v;
      else if (a == "--prefs")
        o.prefsFile = v;
      else
        o.audioOut = v;
    } else if (a == "--watch") {
      if (!value(v) || v.empty()) return fail("--watch needs a list of Class.field entries");
      // Repeated lists add up: "--watch A.x --watch B.y" gives "A.x,B.y", which is parsed once
      // after the loop.
      watchList += (watchList.empty() ? "" : ",") + v;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH, for example 1280x720");
      // Splits at the first x, so "1280x720x2" leaves "720x2" for the height and fails as not all
      // digits. A missing x must be tested first, since npos + 1 would wrap round to 0. The upper
      // limit also keeps both casts to int exact.
      const size_t x = v.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !parseUnsigned(v.substr(0, x), w) ||
          !parseUnsigned(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
        return fail("--size needs WxH between 16 and 16384, not '" + v + "'");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs T:FILE");
      // Only the first colon separates, so a file name may hold more of them: "2.5:a:b.png" is
      // time 2.5 and file "a:b.png". "2.5:" is refused for its empty name.
      const size_t colon = v.find(':');
      double t;
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), t) || t < 0.0 ||
          colon + 1 == v.size())
        return fail("--screenshot needs T:FILE with T in seconds, not '" + v + "'");
      // Entries stay in the order given, not sorted by time.
      o.screenshots.push_back({t, v.substr(colon + 1)});
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  if (!o.replayFile.empty()) {
    // A recording holds how its session was started; nothing may change that.
    const std::pair<bool, const char*> fixed[] = {{o.seed.has_value(), "--seed"},
                                                  {!o.scene.empty(), "--scene"},
                                                  {!o.inputFile.empty(), "--input"},
                                                  {o.autopilot, "--autopilot"},
                                                  {o.noTraffic, "--no-traffic"}};
    // Names the first conflict in the order of the table above, whatever the order on the command
    // line.
    for (const auto& [given, name] : fixed)
      if (given)
        return fail(std::string("--replay plays a session as it was recorded; ") + name +
                    " cannot change it");
  }
  if (!watchList.empty()) {
    std::string error;
    auto entries = engine::FieldWatch::parse(watchList, error);
    if (!entries) return fail(error);
    o.watch = std::move(*entries);
  }
  // Has to wait for the end of the loop, as --headless may come after --audio-out.
  if (!o.audioOut.empty() && !o.headless) return fail("--audio-out needs --headless");
  // A sample more often than once a frame could never be taken; a run longer than
  // the frames a double counts exactly could never end where it was asked to.
  const double frame = 1.0 / o.fps;
  // The small tolerance lets a period meant as exactly one frame through despite rounding: at
  // --fps 30, 0.03333333333 passes and 0.033 does not. The check also covers a period left at its
  // default, so a very low --fps needs a longer --sample-every with it.
  if (o.sampleEvery < frame * (1.0 - 1e-9))
    return fail("--sample-every " + formatNumber(o.sampleEvery) + " is shorter than one frame (" +
                formatNumber(frame) + " s at --fps " + formatNumber(o.fps) + ")");
  // At 60 frames a second the limit is about 1.5e14 s. Without --seconds there is no end to check.
  if (o.seconds && *o.seconds * o.fps > kMaxFrames)
    return fail("--seconds " + formatNumber(*o.seconds) + " is too long: at most " +
                formatNumber(kMaxFrames / o.fps) + " at --fps " + formatNumber(o.fps));
  return ParseResult{std::move(o), {}};
}

}  // namespace app
