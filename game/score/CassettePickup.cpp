/*
 * Takes one pooled cassette through appearing, active, disappearing and gone. OnObjectSpawn()
 * resets it to zero size and update() grows it until it is active. A touch by the player's car
 * then pays the reward for its CassetteType and starts the swell, shrink and fly-up that end with
 * the object switched off. Rewards are written straight into the shared ScoreKeeping, while the
 * pop-up texts go through the GameController.
 */
#include "game/score/CassettePickup.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"
#include "game/world/ObjectPooling.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(CassettePickup);

namespace {

const char* kWho = "CassettePickup";
constexpr float kFullSize = 2.f;    // the scale an appeared cassette has
constexpr float kSwellSize = 5.f;   // what the pickup swells it toward
constexpr float kSwellPeak = 4.5f;  // where the swell turns into the shrink
constexpr float kFlyUp = 13.f;      // metres the taken cassette rises
constexpr float kSpinUp = 1300.f;   // degrees per second once taken

// The HUD text's animator. The texts are switched off when a run ends, and a
// cassette handed out in that frame starts after them: it looks past that.
Animator& hudAnimator(Scene& scene, const std::string& name) {
  for (const auto& o : scene.objects())
    if (o->name() == name && !o->destroyPending())
      if (auto* a = o->getComponent<Animator>()) return *a;
  throw SceneFault(std::string(kWho) + ": the scene has no object '" + name + "' with an Animator");
}

}  // namespace

void CassettePickup::fields(FieldVisitor& v) {
  v.field("CassettePoints", CassettePoints);
  v.field("CassetteGoldPoints", CassetteGoldPoints);
  v.field("CassetteNeonPoints", CassetteNeonPoints);
  v.field("ExtraPoints", ExtraPoints);
  v.field("Scaling", Scaling);
  v.field("FlyUpPosition", FlyUpPosition);
  v.field("CassetteState", CassetteState);
  v.field("CassetteStateInside", CassetteStateInside);
  v.field("targetScale", targetScale);
  v.field("CassetteType", CassetteType);
  v.field("RotateSpeed", RotateSpeed);
}

void CassettePickup::awake() {
  // Looked up before the loop adds more AudioSources to the same object, so that it cannot pick up
  // one of the pickup sounds' sources by mistake.
  extrasound = gameObject().getComponent<AudioSource>();
  for (Sound& s : pickupsounds) {
    auto* source = gameObject().addComponent<AudioSource>();
    s.source = source;
    source->clip = s.clip;
    source->outputAudioMixerGroup = audioMixer;
    source->spatialBlend = 0.4f;
    source->playOnAwake = false;
  }
}

void CassettePickup::start() {
  TimeTextAnim = &hudAnimator(scene(), "TextTimeLeft");
  TurboTextAnim = &hudAnimator(scene(), "TurboText");
  ScoreKeeperObj = &RequireObject("ScoreKeeper", kWho);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>(*ScoreKeeperObj, kWho);
  GameController = &RequireObject("GameController", kWho);
  GameControllerScript = &RequireComponent<game::GameController>(*GameController, kWho);
  objectPooler = ObjectPooling::Instance;
  if (!objectPooler) throw SceneFault("CassettePickup: the scene has no ObjectPooling");
  // Play() draws an index from 0 to 5, hence six.
  if (pickupsounds.size() < 6)
    throw SceneFault("CassettePickup: '" + gameObject().name() + "' needs six pickup sounds");
}

void CassettePickup::OnObjectSpawn() {
  MainCar = Find("MainCar");
  for (Sound& s : pickupsounds) {
    if (!s.source) continue;
    s.source->pitch = Random::range(0.8f, 1.2f);
    s.source->panStereo = Random::range(-0.5f, 0.5f);
  }
  CassetteState = kAppearing;
  transform().setLocalScale(Vec3(0.f));
  transform().setRotation(QuatMath::Euler(0.f, -90.f, 0.f));
  // The smoothing velocities outlive a use of the object; left over from the last fly-away, they
  // would push the new growth and spin off course.
  cVelocity = rVelocity = 0.f;
  fVelocity = Vec3(0.f);
  // Derived from the current position, so the object must already stand at its spawn point when
  // this is called.
  FlyUpPosition = transform().position() + Vec3(0.f, kFlyUp, 0.f);
  Scaling = 0.f;
  RotateSpeed = 100.f;
}

void CassettePickup::update() {
  if (CassetteState == kAppearing)
    Scaling = Mathf::SmoothDamp(Scaling, kFullSize, cVelocity, 0.25f);
  if (CassetteState == kDisappearing) {
    // The taken cassette first swells from about 2 toward 5, and past 4.5 it turns to shrink
    // toward 0. The "done" mark keeps the shrink going: without it, falling below 4 again would
    // set the target back to 5. The turn lies below 5 because the smoothing slows down as it nears
    // its target.
    if (Scaling < 4.f && CassetteStateInside != "done") targetScale = kSwellSize;
    if (Scaling > kSwellPeak) {
      targetScale = 0.f;
      CassetteStateInside = "done";
    }
    Scaling = Mathf::SmoothDamp(Scaling, targetScale, cVelocity, 0.25f);
    RotateSpeed = Mathf::SmoothDamp(RotateSpeed, kSpinUp, rVelocity, 0.1f);
    transform().setPosition(
        Mathf::SmoothDamp(transform().position(), FlyUpPosition, fVelocity, 0.15f));
  }
  // Growth slows as it nears 2, so 1.99 counts as full size. Only now can the car collect the
  // cassette, and its point values are copied from the controller at this moment.
  if (Scaling > 1.99f && CassetteState == kAppearing) {
    CassetteState = kActive;
    if (game::GameController* gc = GameControllerScript.get()) {
      CassettePoints = gc->CassettePoints;
      CassetteGoldPoints = gc->CassetteGoldPoints;
      CassetteNeonPoints = gc->CassetteNeonPoints;
    }
  }
  if (Scaling < 0.04f && CassetteState == kDisappearing) {
    // CassetteStateInside is not reset on respawn, so once it is "done" the swell test above no
    // longer sets the target. Leaving the target at the swell size here is what lets a reused
    // cassette swell at its next pickup.
    targetScale = kSwellSize;
    CassetteState = kGone;
    // Switched off and not destroyed, since the object belongs to the pool and will be handed out
    // again.
    gameObject().setActive(false);
  }
  transform().setLocalScale(Vec3(Scaling));
  transform().rotate(Vec3(0.f, Time::deltaTime() * RotateSpeed, 0.f));
  // Adds a small turn whose sign follows the sine, so the cassette rocks to and fro, one cycle
  // taking 2π / 6, about 1.05 seconds.
  transform().rotate(Vec3(std::sin(6.f * Time::time()), 0.f, 0.f));
}

void CassettePickup::onTriggerEnter(Collider& other) {
  // Cassettes still growing or already taken are ignored. With the state change at the end of this
  // method, this is what makes a cassette pay only once, however often the car's colliders touch
  // it.
  if (other.gameObject().layer() != layers::kPlayerCar || CassetteState != kActive) return;
  // The car rolls on after the run has ended: what it drives through then
  // would change a result that is already stored.
  if (GameControllerScript && GameControllerScript->MainGameState == states::kGameOver) return;
  switch (CassetteType) {
    case kNormal:
      PickedUp();
      break;
    case kGold:
      PickedUpGold();
      break;
    case kNeon:
      PickedUpNeon();
      break;
    case kElectro:
      PickedUpElectro();
      break;
    default:
      break;
  }
  // Reached for an unknown CassetteType too: such a cassette flies off without a reward.
  CassetteState = kDisappearing;
}

// Pays `points` times the controller's current ExtraPoints, both as time and as score: 5 points
// with ExtraPoints at 2 add 10 to TimeLeft and 10 to TotalScore. `counter` is a reference to the
// keeper's tally for the kind, which goes up by one whatever the points. Needs the references that
// start() sets, as they are used here without a check.
void CassettePickup::reward(int points, const char* burstTag, int& counter) {
  if (objectPooler)
    Explosion = objectPooler->SpawnFromPool(burstTag, transform().position(), identityQuat());
  game::GameController& gc = *GameControllerScript;
  game::ScoreKeeping& keeper = *ScoreKeeping;
  ExtraPoints = gc.ExtraPoints;
  keeper.TimeLeft += ExtraPoints * points;
  keeper.TotalScore += points * ExtraPoints;
  counter += 1;
  keeper.elapsed = 0.f;
  if (Trace::enabled())
    Trace::write({{"type", "pickup"},
                  {"kind", CassetteType},
                  {"points", points * ExtraPoints},
                  {"timeLeft", keeper.TimeLeft}});
}

// Call after reward(), which refreshes the ExtraPoints used here; otherwise the number shown could
// differ from the one paid.
void CassettePickup::flashTexts(int points) {
  if (TimeTextAnim) TimeTextAnim->Play("textflash", -1, 0.07f);
  GameControllerScript->SmallTextAPop("+" + std::to_string(points * ExtraPoints));
}

void CassettePickup::PickedUp() {
  Play();
  reward(CassettePoints, kBurstTags[kNormal], ScoreKeeping->CassettesCollected);
  flashTexts(CassettePoints);
}

void CassettePickup::PickedUpGold() {
  Play();
  if (extrasound) {
    extrasound->volume = 0.1f;
    extrasound->play();
  }
  game::ScoreKeeping& keeper = *ScoreKeeping;
  reward(CassetteGoldPoints, kBurstTags[kGold], keeper.CassettesGoldCollected);
  keeper.turboAmount += 1;
  // Adds first and then caps. With a maximum of 3, going from 2 to 3 flashes the text and
  // recounts, while a pickup at 3 reaches 4, is put back to 3 and skips both.
  if (keeper.maxTurbos < keeper.turboAmount) {
    keeper.turboAmount = keeper.maxTurbos;
  } else {
    if (TurboTextAnim) TurboTextAnim->Play("textflash", -1, 0.1f);
    keeper.TurboRecount();
  }
  flashTexts(CassetteGoldPoints);
  if (keeper.turboAmount == 1) GameControllerScript->CentralTextAPop("TURBO READY!", 0);
  // Also true when the turbos were already full, so each further gold cassette repeats this
  // message. With a maximum of 1, both messages are sent, this one last.
  if (keeper.turboAmount == keeper.maxTurbos)
    GameControllerScript->CentralTextAPop("TURBOS MAXED OUT!", 0);
}

void CassettePickup::PickedUpNeon() {
  Play();
  if (extrasound) {
    extrasound->volume = 0.2f;
    extrasound->play();
  }
  game::ScoreKeeping& keeper = *ScoreKeeping;
  reward(CassetteNeonPoints, kBurstTags[kNeon], keeper.CassettesNeonCollected);
  flashTexts(CassetteNeonPoints);
  // At the limit the cassette still gives its time and points, but no car and no message.
  if (keeper.unlockedCars < kMaxUnlockedCars) {
    keeper.unlockedCars += 1;
    GameControllerScript->CentralTextAPop("NEW CAR UNLOCKED!", 2);
  }
  if (GameControllerScript->AnimatorComp)
    GameControllerScript->AnimatorComp->Play("screenflashmild", -1, 0.03f);
}

void CassettePickup::PickedUpElectro() {
  Play();
  if (extrasound) {
    extrasound->volume = 0.1f;
    extrasound->play();
  }
  // Pays the same points as a normal cassette but has its own counter; what sets this kind apart
  // is the shield spawned at the end.
  reward(CassettePoints, kBurstTags[kElectro], ScoreKeeping->CassettesElectroCollected);
  flashTexts(CassettePoints);
  GameControllerScript->CentralTextAPop("ELECTRIC SHIELD ACTIVATED!", 0);
  if (GameControllerScript->AnimatorComp)
    GameControllerScript->AnimatorComp->Play("screenflashmild", -1, 0.03f);
  GameControllerScript->SpawnElectricDestroyer();
}

void CassettePickup::Play() {
  // Rounds to 0..5. The range reaches 0.45 beyond each end so that the first and last sounds get a
  // share of 0.95 against 1 for the others; a plain 0 to 5 would give them only half.
  const int index = Mathf::RoundToInt(Random::range(-0.45f, 5.45f));
  if (index < 0 || index >= static_cast<int>(pickupsounds.size())) return;
  if (AudioSource* source = pickupsounds[index].source.get()) {
    source->volume = 2.f;
    source->play();
  }
}

}  // namespace game
