#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// A police car's radio: one of its four clips, picked when the car appears, a
// little off pitch so that two cars never sound alike.
class PoliceChatAudio : public engine::Behaviour {
  ENGINE_COMPONENT(PoliceChatAudio)
 public:
  static constexpr int kClips = 4;
  static constexpr float kVolume = 0.15f;

  std::vector<engine::AudioClipPtr> clips;  // four radio clips
  engine::Ref<engine::AudioSource> sound;   // the source on this object
  engine::AudioMixerGroupPtr audioMixer;

  void awake() override;
  void start() override;
};

}  // namespace game
