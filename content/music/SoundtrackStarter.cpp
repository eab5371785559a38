#include "content/music/SoundtrackStarter.h"

#include "content/music/Soundtrack.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Scene.h"
#include "game/audio/OST.h"

namespace content {

ENGINE_REGISTER_COMPONENT(SoundtrackStarter);

void SoundtrackStarter::update() {
  // A player exists only once the songs are ready, so the scene is searched
  // no sooner than that.
  if (!Soundtrack::enabled() || !Soundtrack::ready()) return;
  if (engine::FindObjectOfType<game::OST>()) {
    engine::Destroy(&gameObject());
    return;
  }
  engine::Scene& scene = gameObject().scene();
  engine::BuildScope build(scene);
  engine::GameObject& player = scene.createObject("OST");
  auto* ost = player.addComponent<game::OST>();
  ost->songs = Soundtrack::sounds();
  ost->audioMixer = musicGroup;
  engine::Destroy(&gameObject());
}

}  // namespace content
