/*
 * Adds up the sections' bar counts, which seconds() relies on; without sections the sum is zero.
 */
#include "content/music/SongDescription.h"

namespace content {

int SongDescription::bars() const {
  int total = 0;
  for (const SongSection& s : sections) total += s.bars;
  return total;
}

}  // namespace content
