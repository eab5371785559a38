#pragma once
#include <functional>

#include "content/sound/Pcm.h"
#include "content/sound/EngineSounds.h"

// The car's engine voices with the firing rate each is built on, for the sound tests.
namespace audio_checks {

struct EngineVoice {
  const char* name;
  std::function<content::Pcm(int)> make;
  double firingHz;
};

inline const EngineVoice kEngineVoices[] = {
    {"engineOn", content::makeEngineOn, content::engineOnFiringHz()},
    {"engineOff", content::makeEngineOff, content::engineOnFiringHz()},
    {"engineA1", content::makeEngineLow, content::engineLowFiringHz()},
    {"engineA2", content::makeEngineMid, content::engineMidFiringHz()},
    {"engineA3", content::makeEngineHigh, content::engineHighFiringHz()},
};

}  // namespace audio_checks
