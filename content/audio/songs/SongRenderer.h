#pragma once
#include <atomic>

#include "content/audio/Pcm.h"
#include "content/audio/songs/SongDescription.h"

namespace content {

// Plays a song's composed score through the synth band and the studio's
// effects into a stereo mix, peak-normalised to -1 dBFS, fading to silence
// at its very end.
class SongRenderer {
 public:
  explicit SongRenderer(int sampleRate = 32000) : sampleRate_(sampleRate) {}

  // When `cancel` turns true the render stops early and returns an empty Pcm.
  Pcm render(const SongDescription& song, const std::atomic<bool>* cancel = nullptr) const;

  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
};

}  // namespace content
