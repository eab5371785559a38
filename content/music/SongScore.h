#pragma once
#include <vector>

#include "content/music/SongDescription.h"

namespace content {

struct NoteEvent {
  double start;    // seconds from the song's start
  double length;   // seconds the key is held
  int note;        // midi note
  float velocity;  // 0..1
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Crash };

struct DrumHit {
  double start;  // seconds
  Drum drum;
  float velocity;  // 0..1
};

// The composed notes of a song: what every instrument plays and when.
struct SongScore {
  std::vector<NoteEvent> bass, pads, arp, lead;
  std::vector<DrumHit> drums;
  std::vector<float> barBrightness;  // per bar, 0..1, one extra for the final chord
  double seconds = 0.0;              // the whole song including its tail
};

// Composes the song from its description; the same description always gives
// the same notes.
SongScore composeSong(const SongDescription& song);

}  // namespace content
