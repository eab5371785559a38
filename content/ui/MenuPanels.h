#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {
class Scene;
}

namespace content {

// A canvas over the HUD with the menu's settings and info buttons (top corners, fading in after
// three seconds) and the two panels they open over the menu: "SettingsPanel" with the sound,
// steering and picture settings, and "InfoPanel" telling how to play. The sound slider sets
// `mixer`'s "Volume". Also the program's "Resolution" keeper, the "PlayerSettings" that apply
// the stored graphics and comfort settings, and the frame-rate text "FPSCounter".
void buildMenuPanels(engine::Scene& scene, engine::AudioMixerPtr mixer);

}  // namespace content
