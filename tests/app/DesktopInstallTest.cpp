// What `cmake --install` puts on a desktop: the binary, the menu entry, the
// AppStream metadata, the icons the game draws itself and the manual page.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/DesktopIdentity.h"
#include "support/ScratchDirTest.h"

namespace {

namespace fs = std::filesystem;

class DesktopInstallTest : public testing_support::ScratchDirTest {
 protected:
  DesktopInstallTest() : ScratchDirTest("ch-install-") {}

  // Runs a shell command; its status, with stdout and stderr in `output`.
  int run(const std::string& command, std::string& output) const {
    // std::system hands back only a status, so the output goes through a file, which each call
    // overwrites.
    const std::string out = file("output.txt");
    // The redirection is appended to the text, so in a pipeline it applies to the last command
    // only, and the status is that command's too.
    const int raw = std::system((command + " > '" + out + "' 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    // A command ended by a signal gives -1, which cannot pass for an exit status of 0.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

// The content is no real picture; the icon lookup is tested with a file that merely exists.
void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "png";
}

TEST_F(DesktopInstallTest, WindowIconIsFoundBesideTheInstalledOrTheBuiltBinary) {
  const fs::path icon = "icons/hicolor/64x64/apps/cassette-highway.png";
  struct Case {
    const char* what;
    fs::path binary;
    fs::path iconAt;  // empty: no icon anywhere
    fs::path expected;
  };
  // An installed binary in usr/bin has its icon one directory up, under share, while a built one
  // has share right beside it. Each case uses its own subtree, so an icon made for one does not
  // turn up in another.
  const Case cases[] = {
      {"installed", dir / "usr/bin/cassette-highway", dir / "usr/share" / icon,
       dir / "usr/share" / icon},
      {"build tree", dir / "build/cassette-highway", dir / "build/share" / icon,
       dir / "build/share" / icon},
      {"none drawn", dir / "bare/cassette-highway", "", ""},
  };
  for (const Case& c : cases) {
    if (!c.iconAt.empty()) touch(c.iconAt);
    EXPECT_EQ(app::windowIconFor(c.binary), c.expected) << c.what;
  }
}

TEST_F(DesktopInstallTest, InstallPutsEverythingADesktopNeeds) {
  const fs::path prefix = dir / "prefix";
  std::string output;
  // The CH_ macros are string literals joined at compile time. The prefix points the install into
  // the scratch directory, and the variable turns off AddressSanitizer's leak check for whatever
  // the install runs.
  ASSERT_EQ(run("ASAN_OPTIONS=detect_leaks=0 '" CH_CMAKE_COMMAND "' --install '" CH_BINARY_DIR
                "' --prefix '" +
                    prefix.string() + "'",
                output),
            0)
      << output;

  const std::string id = app::kDesktopId;
  const fs::path desktop = prefix / "share/applications" / (id + ".desktop");
  const fs::path metainfo = prefix / "share/metainfo" / (id + ".metainfo.xml");
  const fs::path man = prefix / "share/man/man6/cassette-highway.6";
  ASSERT_TRUE(fs::is_regular_file(prefix / "bin/cassette-highway"));
  ASSERT_TRUE(fs::is_regular_file(desktop));
  ASSERT_TRUE(fs::is_regular_file(metainfo));
  ASSERT_TRUE(fs::is_regular_file(man));

  EXPECT_EQ(run("desktop-file-validate '" + desktop.string() + "'", output), 0) << output;
  // An exit status of 0 does not rule out warnings, so the output must be empty as well.
  EXPECT_EQ(output, "") << "the menu entry has warnings";
  EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo.string() + "'", output), 0) << output;

  // The manual page renders without a complaint and carries every option of --help.
  EXPECT_EQ(run("groff -man -ww -z '" + man.string() + "'", output), 0) << output;
  // With -z groff prints no page, so anything in the output is a complaint.
  EXPECT_EQ(output, "") << "groff warns about the manual page";
  // The fixed width keeps line breaks independent of the terminal, and col -b removes the
  // overstrikes that bold text may carry, which would break up the option names.
  ASSERT_EQ(run("MANWIDTH=100 man -l '" + man.string() + "' | col -b", output), 0) << output;
  for (const char* option : {"--headless", "--fps N", "--seed N", "--size WxH",
                             "--screenshot T:FILE", "--no-traffic", "--version"})
    EXPECT_NE(output.find(option), std::string::npos) << option << " missing from:\n" << output;

  // Every icon is a square picture of its size, and a picture, not a blank.
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = prefix / "share/icons/hicolor" / name / "apps/cassette-highway.png";
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so a pixel takes four bytes below.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << png;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    // Each colour channel is cut to 8 levels and the three are packed into one number, alpha left
    // out: (200, 100, 30) gives 6, 3 and 0, and so 6 * 64 + 3 * 8 + 0 = 408.
    std::set<int> shades;
    for (int i = 0; i < w * h; ++i)
      shades.insert(pixels[i * 4] / 32 * 64 + pixels[i * 4 + 1] / 32 * 8 + pixels[i * 4 + 2] / 32);
    stbi_image_free(pixels);
    // Icons from 48 pixels up must show at least 8 different shades, smaller ones 4; a single flat
    // colour would give 1.
    EXPECT_GE(shades.size(), size >= 48 ? 8u : 4u) << name << " looks blank";
  }
  // The installed game finds its own window icon.
  EXPECT_EQ(app::windowIconFor(prefix / "bin/cassette-highway"),
            prefix / "share/icons/hicolor/64x64/apps/cassette-highway.png");
}

}  // namespace
