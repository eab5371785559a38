#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace game {

// A sound the designer lists on a component: the clip, the two title lines of
// a song, and the source the owning component makes for it at start-up.
struct Sound {
  engine::AudioClipPtr clip;
  std::string FirstTitle;
  std::string SecondTitle;
  float volume = 1.f;  // 0..1, kept for the designer; the game does not read it
  float pitch = 1.f;   // playback rate, kept for the designer; the game does not read it
  engine::Ref<engine::AudioSource> source;
};

}  // namespace game
