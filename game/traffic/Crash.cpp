#include "game/traffic/Crash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/flow/GameController.h"
#include "game/traffic/TrafficNames.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Crash);

void Crash::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", "Crash");
}

void Crash::onCollisionEnter(const Collision& collision) {
  GameController* gc = GameControllerScript.get();
  if (!gc || !collision.gameObject) return;
  const GameObject& other = *collision.gameObject;
  const int layer = other.layer();
  const bool counts = layer == traffic::kPlayerCarLayer || layer == traffic::kCrashLayer ||
                      (layer == traffic::kNearMissLayer && gc->MainGameState != traffic::kGameOver);
  if (!counts) return;
  const Vec3 point =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  GameObject* sparks = Instantiate(CollisionParticle, point, identityQuat());
  if (gc->MainGameState != traffic::kPlaying) return;

  if (GameObject* look = Find("CrashLook")) look->transform().setPosition(point);
  if (sparks) {
    auto* sound = sparks->addComponent<AudioSource>();
    sound->clip = crashsound;
    sound->pitch = Random::range(0.6f, 0.9f);
    sound->panStereo = Random::range(-0.1f, 0.1f);
    sound->volume = 0.905f;
    sound->spatialBlend = 0.6f;
    sound->outputAudioMixerGroup = audioMixer;
    sound->play();
  }
  Trace::write({{"type", "crash"}, {"with", other.name()}});
  gc->MainGameState = traffic::kGameOver;
  gc->TriggerSlowmo();
  gc->BigTextPop(other.compareTag(traffic::kCopTag) ? "BUSTED!" : "CRASHED!");
}

}  // namespace game
