#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

// The game's sound effects as engine clips, each made once from the sound bank
// and shared by every source that plays it.
engine::AudioClipPtr gameClip(const std::string& name);

}  // namespace content
