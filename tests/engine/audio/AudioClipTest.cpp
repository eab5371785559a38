/*
 * Checks that a 16-bit PCM WAV on disk becomes a clip with the right format, length and samples,
 * and that an unusable path gives null and a logged error. writeWav builds the WAV files in the
 * temp directory, using put for the little-endian fields, and hands back the path that the tests
 * give to fromWavFile. The last test needs no file and builds its clip from floats.
 */
#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

void put(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV with a LIST chunk before the samples, as editors write them.
std::string writeWav(const std::string& name, int channels, int rate,
                     const std::vector<int16_t>& samples, int bits = 16) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream f(path, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  f << "RIFF";
  // The RIFF size counts what follows it: 4 for WAVE, 24 for the fmt chunk, 14 for LIST (8 header,
  // 5 body, 1 pad), 8 for the data header, then the samples.
  put(f, 4 + 24 + 14 + 8 + data, 4);
  f << "WAVEfmt ";
  put(f, 16, 4);
  put(f, 1, 2);
  put(f, channels, 2);
  put(f, rate, 4);
  put(f, rate * channels * 2, 4);
  put(f, channels * 2, 2);
  put(f, bits, 2);
  f << "LIST";
  // The stored size leaves out the pad byte, so a reader must round 5 up to 6 to land on the data
  // chunk.
  put(f, 5, 4);
  f << "INFOx";
  f.put(0);  // pad to an even size
  f << "data";
  put(f, data, 4);
  for (int16_t s : samples) put(f, static_cast<uint16_t>(s), 2);
  return path;
}

TEST(AudioClipTest, ReadsPcmWavFiles) {
  const auto path = writeWav("ch-clip-stereo.wav", 2, 22050, {0, 16384, -32768, 32767, 0, 0});
  auto clip = engine::AudioClip::fromWavFile(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->frames(), 3);
  EXPECT_NEAR(clip->length(), 3.f / 22050.f, 1e-9);
  // Samples are interleaved: index 1 is the right side of frame 0, index 2 the left side of frame
  // 1.
  EXPECT_EQ(clip->pcm()[1], 16384);
  EXPECT_EQ(clip->pcm()[2], -32768);
}

TEST(AudioClipTest, UnreadableFilesAreReportedAndGiveNothing) {
  engine::Log::setQuiet(true);
  engine::Log::resetCounts();
  const std::string junk = (std::filesystem::temp_directory_path() / "ch-clip-junk.wav").string();
  std::ofstream(junk) << "not a sound";
  const std::string paths[] = {"/nonexistent/song.wav", junk,
                               writeWav("ch-clip-8bit.wav", 1, 8000, {1, 2}, 8)};
  for (const std::string& p : paths) EXPECT_EQ(engine::AudioClip::fromWavFile(p), nullptr) << p;
  EXPECT_EQ(engine::Log::errorCount(), 3);
  EXPECT_NE(engine::Log::lastMessage().find("ch-clip-8bit.wav"), std::string::npos);
  engine::Log::setQuiet(false);
}

TEST(AudioClipTest, PartialFramesAreDropped) {
  engine::AudioClip clip("odd", 2, 48000, std::vector<float>{0.1f, 0.2f, 0.3f});
  EXPECT_EQ(clip.frames(), 1);
  EXPECT_EQ(clip.pcm().size(), 2u);
}

}  // namespace
