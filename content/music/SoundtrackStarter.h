#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioMixerGroup;
}

namespace content {

// Starts the soundtrack player of the whole run once the songs are ready, then
// goes; a player that survived an earlier scene plays on and this one just goes.
class SoundtrackStarter : public engine::Behaviour {
  ENGINE_COMPONENT(SoundtrackStarter)
 public:
  std::shared_ptr<engine::AudioMixerGroup> musicGroup;  // where the songs are mixed
  void update() override;
};

}  // namespace content
