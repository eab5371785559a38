#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene; the main camera carries one. Without an active
// listener the audio service uses the pose set with Audio::setListenerPose.
class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)
 public:
  void onEnable() override;
  void onDisable() override;
  ~AudioListener() override;
};

}  // namespace engine
