/*
 * Blows up what touches the shield and pays for it in time. Collisions and trigger entries both
 * end in blowUp, which checks the shield, the tag and the game state before it does anything. It
 * then takes a burst from the pool, destroys the object, and updates the score and the HUD texts.
 * start must have found the controller first, since blowUp returns without one.
 */
#include "game/traffic/ElectricDestroying.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/world/ObjectPooling.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(ElectricDestroying);

namespace {

const char* kWho = "ElectricDestroying";
constexpr float kBurstLift = 2.f;  // metres above the blown-up object

}  // namespace

void ElectricDestroying::start() {
  GameControllerScript = &RequireComponent<GameController>("GameController", kWho);
  // The member ScoreKeeping hides the class of that name here, so the type needs its namespace.
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", kWho);
  TimeTextAnim = &RequireComponent<Animator>("TextTimeLeft", kWho);
  objectPooler = ObjectPooling::Instance;
  if (!objectPooler) throw SceneFault("ElectricDestroying: the scene has no ObjectPooling");
}

void ElectricDestroying::onCollisionEnter(const Collision& collision) {
  if (collision.gameObject) blowUp(*collision.gameObject);
}

void ElectricDestroying::onTriggerEnter(Collider& other) {
  // A car's collider may sit on a child of its body: the whole car goes.
  Rigidbody* body = other.attachedRigidbody();
  blowUp(body ? body->gameObject() : other.gameObject());
}

void ElectricDestroying::blowUp(GameObject& other) {
  GameController* gc = GameControllerScript.get();
  if (!gc || !gc->electricActive || other.compareTag(tags::kCop) ||
      gc->MainGameState != states::kPlaying)
    return;
  if (other.destroyPending()) return;  // already blown up by an earlier touch this step
  if (objectPooler) {
    DestroyExplosionParticleSpawned = objectPooler->SpawnFromPool(
        kBurstTag, other.transform().position() + Vec3(0.f, kBurstLift, 0.f), identityQuat());
    // A null result from the pool only costs the burst and its sound; the kill still counts.
    if (DestroyExplosionParticleSpawned)
      if (auto* sound = DestroyExplosionParticleSpawned->getComponent<AudioSource>()) sound->play();
  }
  if (gc->AnimatorComp) gc->AnimatorComp->Play("screenflashmild", -1, 0.02f);
  Destroy(&other);
  if (ScoreKeeping) {
    // The time gained equals the number shown in the pop-up: with ExtraPoints at 2, TimeLeft grows
    // by 2 and the text is "+2".
    ScoreKeeping->TimeLeft += gc->ExtraPoints;
    ScoreKeeping->CarsBlownUp += 1;
  }
  if (TimeTextAnim) TimeTextAnim->Play("textflash", -1, 0.07f);
  gc->SmallTextAPop("+" + std::to_string(gc->ExtraPoints));
}

}  // namespace game
