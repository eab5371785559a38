#include "app/WindowedRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "app/GameProcess.h"

namespace {

using testing_app::runGame;
using testing_app::ScratchDir;

struct Image {
  int width = 0, height = 0;
  std::shared_ptr<unsigned char> pixels;

  explicit Image(const std::string& file) {
    int channels = 0;
    unsigned char* p = stbi_load(file.c_str(), &width, &height, &channels, 3);
    pixels.reset(p, stbi_image_free);
  }
  explicit operator bool() const { return pixels != nullptr; }

  struct Mean {
    double r = 0, g = 0, b = 0;
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
  };
  // The mean colour of a region given in fractions of the picture, y from the top.
  Mean mean(double x0, double y0, double x1, double y1) const {
    Mean m;
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        m.r += p[0];
        m.g += p[1];
        m.b += p[2];
        ++n;
      }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
  }
  double luminanceSpread() const {
    double sum = 0, sq = 0;
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
      const unsigned char* p = pixels.get() + i * 3;
      const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      sum += l;
      sq += l * l;
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
  }
};

// What the RenderDemo picture must show: a varied picture, a violet night sky at
// the top, the lamp-lit road in the lower part, and the HUD drawn over it.
void expectNightRoad(const std::string& file, int width, int height) {
  Image img(file);
  ASSERT_TRUE(img) << file << " is not a readable PNG";
  EXPECT_EQ(img.width, width);
  EXPECT_EQ(img.height, height);
  EXPECT_GT(img.luminanceSpread(), 20.0) << "the picture is (nearly) one flat colour";
  const Image::Mean sky = img.mean(0.0, 0.0, 1.0, 0.2);
  EXPECT_GT(sky.b, sky.g + 20.0) << "the top is not a blue-violet sky";
  EXPECT_GT(sky.luminance(), 15.0) << "the sky is black";
  EXPECT_LT(sky.luminance(), 160.0) << "the sky is washed out";
  const Image::Mean road = img.mean(0.05, 0.8, 0.3, 1.0);
  EXPECT_GT(road.luminance(), sky.luminance() + 20.0) << "the road near the car is not lit";
  EXPECT_GE(road.r, road.b) << "the road is not lit by the warm lamps";
  // The HUD's cyan stripe (a UI quad) sits at the bottom left.
  const Image::Mean stripe = img.mean(30.0 / 1280, 632.0 / 720, 130.0 / 1280, 635.0 / 720);
  EXPECT_GT(stripe.g, 150.0);
  EXPECT_GT(stripe.b, 150.0);
  EXPECT_LT(stripe.r, 110.0);
}

TEST(WindowedRunTest, RenderDemoUnderXvfbTakesAScreenshotOfTheLitNightRoad) {
  ScratchDir dir;
  const auto run = runGame(dir, "", "--scene RenderDemo --seconds 3 --screenshot 2:demo.png",
                           "xvfb-run -a -s '-screen 0 1280x720x24'");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  expectNightRoad(dir.file("demo.png"), 1280, 720);
}

TEST(WindowedRunTest, ScreenshotsWorkWithNoDisplayAtAllOnTheOffscreenDriver) {
  ScratchDir dir;
  const auto run = runGame(dir, "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                           "--scene RenderDemo --seconds 1.2 --size 1280x720 --screenshot "
                           "0.5:a.png --screenshot 1:b.png");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  expectNightRoad(dir.file("a.png"), 1280, 720);
  EXPECT_TRUE(Image(dir.file("b.png")));
}

// Frames a second over a windowed run's trace, from its first sample after 1 s (the
// pacer may spend the first frames watching the display) to its last.
double traceFrameRate(const std::string& file) {
  std::ifstream in(file);
  double t0 = -1.0, t1 = 0.0;
  long f0 = 0, f1 = 0;
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded() || e.value("type", "") != "sample" || e["t"].get<double>() < 1.0) continue;
    if (t0 < 0.0) {
      t0 = e["t"].get<double>();
      f0 = e["frame"].get<long>();
    }
    t1 = e["t"].get<double>();
    f1 = e["frame"].get<long>();
  }
  return t1 > t0 ? (f1 - f0) / (t1 - t0) : 0.0;
}

TEST(WindowedRunTest, AWindowWhoseDisplayDoesNotWaitIsPacedAtTheRefreshNotSpun) {
  // Neither display waits for a refresh: Xvfb takes the sync and ignores it, the
  // offscreen driver has none. Both say nothing of their refresh, so 60 holds. A
  // tiny window of the test track draws in no time: unpaced it runs hundreds a second.
  struct Case {
    const char* env;
    const char* wrapper;
  };
  const Case cases[] = {{"", "xvfb-run -a -s '-screen 0 1280x720x24'"},
                        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapper[0] ? c.wrapper : c.env);
    ScratchDir dir;
    const auto run = runGame(dir, c.env,
                             "--scene TestTrack --seconds 4 --size 160x90 --trace t.jsonl "
                             "--watch KVR_Drivetrain.speed --sample-every 0.5",
                             c.wrapper);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const double fps = traceFrameRate(dir.file("t.jsonl"));
    EXPECT_GT(fps, 0.0);
    EXPECT_LE(fps, 61.0);
  }
}

TEST(WindowedRunTest, StartFailuresSayWhatIsMissingInOneLineAndExitWithStatusOne) {
  struct Case {
    const char* env;
    const char* message;
  };
  const Case cases[] = {
      {"SDL_VIDEODRIVER=dummy", "run with --headless"},
      {"SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0",
       "OpenGL 3.3 core is needed, the driver offers OpenGL 3.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    ScratchDir dir;
    const auto run = runGame(dir, c.env, "--scene RenderDemo --seconds 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("Segmentation"), std::string::npos);
  }
}

// A window asked for on a display that cannot be opened is an error, not an
// invisible off-screen run; with no display at all the off-screen run is meant,
// and says nothing but the game's own lines (no sound card here gives one warning;
// the drivers' chatter and the desktop libraries' complaints stay out).
TEST(WindowedRunTest, StartUpSaysOnlyTheGamesOwnLines) {
  ScratchDir dir;
  const auto bad = runGame(dir, "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4242",
                           "--scene RenderDemo --seconds 0.5");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.stderrText.find("cannot open a window on the display ':4242'"), std::string::npos)
      << bad.stderrText;

  const auto good =
      runGame(dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
              "--scene RenderDemo --seconds 0.5");
  EXPECT_EQ(good.status, 0) << good.stderrText;
  std::istringstream lines(good.stderrText);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("warning: audio:", 0), 0u) << "not the game's: " << line;
}

TEST(WindowedRunTest, AScreenshotThatCannotBeTakenIsAFailure) {
  ScratchDir dir;
  // One file cannot be written, one time is never reached. Neither depends on how
  // fast the frames come: the first is due on the very first frame, the second in
  // no run this short.
  const auto run = runGame(dir, "SDL_VIDEODRIVER=offscreen",
                           "--scene RenderDemo --seconds 0.3 --screenshot 0:no/such/dir/a.png "
                           "--screenshot 1e9:late.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.stderrText.find("no/such/dir/a.png"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("1 screenshot(s) not taken"), std::string::npos) << run.stderrText;
}

TEST(WindowedRunTest, AMalformedInputScriptStopsWithItsLineAndStatusTwo) {
  ScratchDir dir;
  {
    std::ofstream script(dir.file("script.txt"));
    script << "# tap the car\n0.5 tap 0.5 0.5\n1.0 tap 0.5\n";
  }
  for (const char* mode : {"--headless", ""}) {
    SCOPED_TRACE(mode);
    const auto run =
        runGame(dir, "SDL_VIDEODRIVER=offscreen",
                std::string(mode) + " --scene RenderDemo --seconds 1 --input script.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("input:3: tap needs x and y"), std::string::npos)
        << run.stderrText;
  }
}

}  // namespace
