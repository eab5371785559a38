#pragma once
#include <atomic>
#include <cstddef>

#include "content/sound/Pcm.h"
#include "content/music/SongDescription.h"

namespace content {

// Plays a song's composed score through the synth band and the studio's
// effects into a stereo mix, peak-normalised to -1 dBFS, fading to silence
// at its very end. The band plays a block of time at a time, so the work
// memory beside the finished song stays the same however long the song is.
class SongRenderer {
 public:
  // blockFrames: frames the band plays at a time (32000 is a second at the game's rate)
  explicit SongRenderer(int sampleRate = 32000, std::size_t blockFrames = 32000)
      : sampleRate_(sampleRate), blockFrames_(blockFrames) {}

  // When `cancel` turns true the render stops early and returns an empty Pcm.
  Pcm render(const SongDescription& song, const std::atomic<bool>* cancel = nullptr) const;
  // The same mix folded to one channel, the mean of left and right, as the
  // game plays its songs; it is folded in place, so no second copy is made.
  Pcm renderMono(const SongDescription& song, const std::atomic<bool>* cancel = nullptr) const;

  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::size_t blockFrames_;
};

}  // namespace content
