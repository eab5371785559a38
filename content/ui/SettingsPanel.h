#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The settings button (top left) and "SettingsPanel": the music and sound
// sliders ("MSlider", "SSlider"; the sound one sets `mixer`'s "Volume"), the
// steering shares for keys and gamepad, and the picture's choices: graphics
// quality, full screen, SHOW FPS and REDUCE FLASHING.
void buildSettingsPanel(engine::Scene& s, engine::Transform* canvas, engine::AudioMixerPtr mixer);

}  // namespace content
