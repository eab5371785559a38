#pragma once
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace content {

// The electric shield around the player's car: crackling cyan sparks in a
// ring about the car and the shield's hum, which ElectricAuraPitch keeps in
// tune with the slow motion.
engine::Template shieldAuraTemplate(engine::AudioMixerGroupPtr effects);

}  // namespace content
