/*
 * Turns a collision into sparks and, while the game is playing, into the end of the run. A contact
 * first has to pass a layer test, then the sparks are made in whatever state the game is, and the
 * state test after them guards the sound, the trace and the call to EndRun.
 */
#include "game/traffic/Crash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"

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
  // The player and crash layers count in every state; the near-miss layer of traffic stops
  // counting once the game is over.
  const bool counts = layer == layers::kPlayerCar || layer == layers::kCrash ||
                      (layer == layers::kTrafficNearMiss && gc->MainGameState != states::kGameOver);
  if (!counts) return;
  // A collision without contact points puts the sparks at this object's own position.
  const Vec3 point =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  GameObject* sparks = Instantiate(CollisionParticle, point, identityQuat());
  if (gc->MainGameState != states::kPlaying) return;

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
  gc->EndRun(other.compareTag(tags::kCop) ? "BUSTED!" : "CRASHED!", "a crash into " + other.name());
}

}  // namespace game
