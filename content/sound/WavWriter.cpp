/*
 * Writes a sound as a 44-byte RIFF header followed by 16-bit samples. Two helpers emit integers
 * low byte first, as the format requires, whatever the machine's own byte order. The samples are
 * converted into one buffer and written in a single call.
 */
#include "content/sound/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace content {

namespace {

void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
  out.write(b, 4);
}

}  // namespace

bool WavWriter::write(const std::string& path, const Pcm& pcm) {
  if (pcm.channels < 1 || pcm.sampleRate < 1) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(pcm.frames() * pcm.channels * 2);
  out.write("RIFF", 4);
  // This size excludes the first 8 bytes of the file, so the header counts for 44 - 8 = 36.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, uint16_t(pcm.channels));
  put32(out, uint32_t(pcm.sampleRate));
  put32(out, uint32_t(pcm.sampleRate * pcm.channels * 2));
  put16(out, uint16_t(pcm.channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  std::vector<char> bytes(dataBytes);
  for (std::size_t i = 0; i < pcm.frames() * pcm.channels; ++i) {
    const float s = std::clamp(pcm.samples[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: -1 becomes -32767.
    const auto v = int16_t(std::lround(s * 32767.0f));
    bytes[2 * i] = char(uint16_t(v) & 0xff);
    bytes[2 * i + 1] = char(uint16_t(v) >> 8);
  }
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Flushing first lets a failed disk write show in the stream state returned below.
  out.flush();
  return bool(out);
}

}  // namespace content
