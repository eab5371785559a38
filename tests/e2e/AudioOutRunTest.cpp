// The real program, headless, writing its mix with --audio-out.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Joins four bytes, lowest first, as WAV headers store their numbers: 80 BB 00 00 reads as 0xBB80,
// or 48000. The top byte is widened before its shift because a promoted int could not hold a value
// of 128 or more there. The caller makes sure that at + 3 lies inside the data.
uint32_t le32(const std::vector<unsigned char>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}

TEST(AudioOutRunTest, HeadlessRunWritesAsMuchSoundAsItPlayed) {
  // A directory of this process's own: test runs of other checkouts share /tmp.
  const auto dir =
      std::filesystem::temp_directory_path() / ("ch-audio-out-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string wav = (dir / "mix.wav").string();
  std::filesystem::remove(wav);
  const std::string cmd = std::string(CH_GAME_BINARY) + " --headless --fps 50 --seconds 1.5" +
                          " --prefs " + (dir / "prefs.json").string() + " --audio-out " + wav +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(wav, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  // The header fields read below reach up to byte 43, so a shorter file has to stop the test here.
  ASSERT_GE(d.size(), 44u);
  EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
  EXPECT_EQ(le32(d, 24), 48000u);  // sample rate
  const uint32_t dataBytes = le32(d, 40);
  EXPECT_EQ(dataBytes, d.size() - 44);
  // Two channels of two bytes make a frame 4 bytes long, and 1.5 s at 48000 Hz gives 72000 frames,
  // or 288000 bytes.
  EXPECT_EQ(dataBytes / 4, 72000u);  // 1.5 s of stereo 16-bit frames
  std::filesystem::remove_all(dir);
}

TEST(AudioOutRunTest, AnUnwritableFileStopsTheRunWithOneLine) {
  const std::string out = (std::filesystem::temp_directory_path() /
                           ("ch-audio-out-error-" + std::to_string(getpid()) + ".txt"))
                              .string();
  // Only the error stream goes to the file that is searched below, so a message printed on
  // standard output would not count.
  const std::string cmd = std::string(CH_GAME_BINARY) +
                          " --headless --seconds 0.1 --audio-out /nonexistent/dir/mix.wav 2> " +
                          out + " > /dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(out);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("cannot create /nonexistent/dir/mix.wav"), std::string::npos) << all;
}

}  // namespace
