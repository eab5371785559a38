#pragma once
#include <string>

#include "content/sound/Pcm.h"

namespace content {

// Writes 16-bit PCM WAV files so the synthesised sounds can be listened to.
class WavWriter {
 public:
  // Samples beyond -1..1 are clamped. Returns false (and writes nothing
  // useful) when the file cannot be opened or written.
  static bool write(const std::string& path, const Pcm& pcm);
};

}  // namespace content
