/*
 * Rewards the player for getting out of a zone and lets traffic honk at the player. awake prepares
 * the zone's own miss sound and picks a horn for the car, and start reports missing parts and
 * looks up the controller, the score and the time text. Entering the zone may start LateHorn;
 * leaving it pays out once, guarded by alreadyMissed. The zone's own layer then decides between a
 * near miss and a dodged roadblock, and zones tagged as police get no horn.
 */
#include "game/traffic/NearMiss.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/score/ScoreKeeping.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(NearMiss);

namespace {
const char* kWho = "NearMiss";
}

void NearMiss::fields(FieldVisitor& v) {
  v.field("alreadyMissed", alreadyMissed);
}

void NearMiss::awake() {
  auto* player = gameObject().addComponent<AudioSource>();
  player->clip = misssound;
  player->outputAudioMixerGroup = audioMixer;
  player->pitch = Random::range(0.55f, 0.9f);
  player->panStereo = Random::range(-0.5f, 0.5f);
  player->playOnAwake = false;
  misssoundplayer = player;
  // Police zones stop here with hornsoundplayer empty, which is why start and onTriggerEnter test
  // the same tag.
  if (gameObject().compareTag(tags::kCop)) return;

  Transform* parent = transform().parent();
  // The miss sound's source is not among these, as it sits on the zone and the search is on the
  // parent object.
  if (parent)
    for (AudioSource* s : parent->gameObject().getComponents<AudioSource>())
      hornsoundplayer.push_back(s);
  // The car's second sound is its horn; a car without one, or a zone without
  // horns to give it, is built wrong and start says so.
  if (hornsoundplayer.size() < 2 || hornsounds.empty()) return;
  AudioSource& horn = *hornsoundplayer[1];
  horn.clip = hornsounds[Random::range(0, static_cast<int>(hornsounds.size()))];
  horn.pitch = Random::range(0.9f, 1.1f);
  horn.volume = 0.2f;
}

void NearMiss::start() {
  if (!gameObject().compareTag(tags::kCop)) {
    if (hornsoundplayer.size() < 2)
      throw SceneFault(std::string(kWho) + ": the car of zone '" + gameObject().name() +
                       "' has fewer than two audio sources");
    if (hornsounds.empty())
      throw SceneFault(std::string(kWho) + ": zone '" + gameObject().name() +
                       "' has no hornsounds");
  }
  GameControllerScript = &RequireComponent<GameController>("GameController", kWho);
  // Once the game is over the text is not required; TimeTextAnim is then not set here, and
  // onTriggerExit skips the flash when it is null.
  if (GameControllerScript->MainGameState != states::kGameOver)
    TimeTextAnim = &RequireComponent<Animator>("TextTimeLeft", kWho);
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", kWho);
}

void NearMiss::onTriggerEnter(Collider& other) {
  // Rolls of 0, 1 and 2 keep the horn quiet.
  const int roll = Random::range(0, 10);
  if (roll >= 3 && other.gameObject().name() == names::kPlayerCarBody &&
      !gameObject().compareTag(tags::kCop))
    startRoutine(LateHorn());
}

Routine NearMiss::LateHorn() {
  co_await WaitSeconds{Random::range(0.05f, 0.35f)};
  if (hornsoundplayer.size() > 1)
    if (AudioSource* horn = hornsoundplayer[1].get()) horn->play();
}

void NearMiss::onTriggerExit(Collider& other) {
  const int layer = other.gameObject().layer();
  GameController* gc = GameControllerScript.get();
  game::ScoreKeeping* score = ScoreKeeping.get();
  if (layer != layers::kPlayerCar && layer != layers::kNearMissSecond) return;
  if (!gc || !score || gc->MainGameState != states::kPlaying || alreadyMissed) return;
  // Set before paying, so that a second collider of the player leaving the zone earns nothing.
  alreadyMissed = true;

  // With MissPoints at 2 and ExtraPoints at 3, both totals grow by 6.
  const int reward = gc->MissPoints * gc->ExtraPoints;
  score->TimeLeft += reward;
  score->TotalScore += reward;
  if (AudioSource* sound = misssoundplayer.get()) {
    sound->volume = 0.95f;
    sound->play();
  }
  score->elapsed = 0.f;
  const bool trafficZone = gameObject().layer() == layers::kTrafficNearMiss;
  const int shown = gc->ExtraPoints * gc->MissPoints * (trafficZone ? 1 : 3);
  if (Animator* flash = TimeTextAnim.get()) flash->Play("textflash", -1, 0.07f);
  gc->SmallTextAPop("+" + std::to_string(shown));
  if (trafficZone) {
    gc->CentralTextAPop("NEAR MISS!", 0);
    score->NearMisses += 1;
  } else {
    gc->CentralTextAPop("ROAD BLOCK DODGED!", 0);
    // Takes back the one that RoadblockSpawn::DelaySpawn added, so the wording of its next warning
    // follows the lower count.
    gc->RoadBlocksCount -= 1;
    startRoutine(DelayDestroy(4));
    score->RoadBlockMisses += 1;
  }
}

Routine NearMiss::DelayDestroy(int n) {
  co_await WaitRealSeconds{static_cast<float>(n)};
  Destroy(&gameObject());
}

}  // namespace game
