#include "game/traffic/PoliceChatAudio.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(PoliceChatAudio);

namespace {
const char* kWho = "PoliceChatAudio";
}

void PoliceChatAudio::awake() {
  sound = gameObject().getComponent<AudioSource>();
  // A radio without its source or its clips is built wrong; start says so.
  if (!sound || static_cast<int>(clips.size()) < kClips) return;
  // The outer two clips come a little less often: their spans are 0.9 against 1.
  const int pick = Mathf::RoundToInt(Random::range(-0.4f, 3.4f));
  sound->clip = clips[pick];
  sound->outputAudioMixerGroup = audioMixer;
  sound->volume = kVolume;
  sound->pitch = Random::range(0.95f, 1.05f);
  sound->play();
}

void PoliceChatAudio::start() {
  if (!sound)
    throw SceneFault(std::string(kWho) + ": '" + gameObject().name() + "' has no AudioSource");
  if (static_cast<int>(clips.size()) < kClips)
    throw SceneFault(std::string(kWho) + ": '" + gameObject().name() + "' has " +
                     std::to_string(clips.size()) + " clips, not " + std::to_string(kClips));
}

}  // namespace game
