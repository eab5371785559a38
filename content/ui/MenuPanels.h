#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {
class Scene;
}

namespace content {

// A canvas over the HUD with the menu's settings and info buttons (top corners, fading in after
// three seconds) and the two panels they open over the menu: "SettingsPanel" with the music and
// sound sliders, and "InfoPanel" telling how to play. The sound slider sets `mixer`'s "Volume".
void buildMenuPanels(engine::Scene& scene, engine::AudioMixerPtr mixer);

}  // namespace content
