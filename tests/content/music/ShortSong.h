#pragma once
#include "content/music/SongDescription.h"

// A few bars with every instrument, quick to render in tests.
inline content::SongDescription shortSong(uint64_t seed = 7) {
  content::SongDescription s;
  s.firstTitle = "Test Drive";
  s.secondTitle = "The Fixtures";
  s.bpm = 120;
  s.rootNote = 45;
  s.progression = {0, 5};
  s.sections = {{1, content::kPads | content::kArp, 0.2f, false},
                {2, content::kEverything, 0.9f},
                {1, content::kPads, 0.3f, false}};
  s.tailSeconds = 1.0;
  s.seed = seed;
  return s;
}
