/*
 * Builds clips of interleaved 16-bit samples, from floats or by walking the chunks of a RIFF WAV
 * file. The float constructor delegates to the PCM one, which trims partial frames and draws the
 * id. The loader logs one error and returns null for a file it does not accept.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> nextClipId{1};

// Lowest byte first: the bytes 44 AC give 0xAC44, which is 44100.
uint32_t readLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Scaling by 32767 on both sides maps 1 to 32767 and -1 to -32767, so both fit int16_t.
std::vector<int16_t> toPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
  return pcm;
}

}  // namespace

// frames_ must stay declared before pcm_, since it reads the parameter's size before the move
// empties it.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm)
    : name_(std::move(name)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      frames_(static_cast<int64_t>(pcm.size()) / std::max(1, channels)),
      pcm_(std::move(pcm)),
      id_(nextClipId++) {
  // Drops samples that do not fill a frame: 7 stereo samples make 3 frames, so 6 remain.
  pcm_.resize(static_cast<size_t>(frames_ * channels_));
}

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     const std::vector<float>& samples)
    : AudioClip(std::move(name), channels, frequency, toPcm(samples)) {}

std::shared_ptr<AudioClip> AudioClip::fromWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("audio clip '" + path + "' cannot be opened");
    return nullptr;
  }
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) {
    Log::error("audio clip '" + path + "' is not a WAV file");
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    const uint32_t size = readLe(&d[pos + 4], 4);
    const size_t body = pos + 8;
    // A chunk that claims more bytes than remain ends the walk and leads to the error below.
    if (body + size > d.size()) break;
    if (!std::memcmp(&d[pos], "fmt ", 4) && size >= 16) {
      const uint32_t format = readLe(&d[body], 2);
      channels = static_cast<int>(readLe(&d[body + 2], 2));
      rate = static_cast<int>(readLe(&d[body + 4], 4));
      bits = static_cast<int>(readLe(&d[body + 14], 2));
      if (format != 1 || bits != 16 || channels < 1) break;
    } else if (!std::memcmp(&d[pos], "data", 4) && channels > 0 && bits == 16) {
      std::vector<int16_t> pcm(size / 2);
      for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(readLe(&d[body + 2 * i], 2));
      return std::make_shared<AudioClip>(path, channels, rate, std::move(pcm));
    }
    // Chunks are padded to an even length, so a 5-byte body advances by 6.
    pos = body + size + (size & 1);
  }
  Log::error("audio clip '" + path + "' is not 16-bit PCM WAV");
  return nullptr;
}

}  // namespace engine
