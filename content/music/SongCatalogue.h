#pragma once
#include <vector>

#include "content/music/SongDescription.h"

namespace content {

// The game's soundtrack: six original tracks, each in its own key and tempo.
const std::vector<SongDescription>& gameSongs();

}  // namespace content
