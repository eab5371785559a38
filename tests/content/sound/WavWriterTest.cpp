/*
 * Writes small buffers to disk, then reads the bytes back and compares header fields and samples
 * with values worked out by hand. Unwritable paths and buffers must be reported by a false result.
 */
#include "content/sound/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top byte is cast first, as shifting a value of 128 or more by 24 would overflow an int.
uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

// The cast restores the sign: bytes 01 80 give 0x8001, which is -32767.
int16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
  return int16_t(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, WritesAReadableStereoFileWithClampedSamples) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "ch-wavwriter-test.wav").string();
  content::Pcm pcm{22050, 2, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f}};
  ASSERT_TRUE(content::WavWriter::write(path, pcm));
  const auto b = readAll(path);
  std::filesystem::remove(path);
  // Three stereo frames of 16-bit samples take 3 * 2 * 2 = 12 bytes.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(le32(b, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le16(b, 22), 2);            // channels
  EXPECT_EQ(le32(b, 24), 22050u);       // frames per second
  EXPECT_EQ(le32(b, 28), 22050u * 4u);  // bytes per second
  EXPECT_EQ(le16(b, 34), 16);           // bits
  EXPECT_EQ(le32(b, 40), 12u);          // data bytes
  // 0.5 * 32767 is 16383.5, rounded up; 2 and -3 clamp to full scale.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(le16(b, 44 + 2 * i), expected[i]) << i;
}

TEST(WavWriter, ReportsAPathItCannotWrite) {
  content::Pcm pcm{48000, 1, {0.0f}};
  EXPECT_FALSE(content::WavWriter::write("/nonexistent-dir/x/y.wav", pcm));
  EXPECT_FALSE(content::WavWriter::write("/tmp/ch-bad.wav", content::Pcm{48000, 0, {}}));
}

}  // namespace
