/*
 * Drives a run through MainGameState: awake sets the menu state, running out of intro waypoints
 * starts play, and EndRun ends it. start resolves the scene's objects, then builds the road,
 * spawns the car and gathers the waypoints, in that order, because each step reads what the one
 * before made. update turns shared fields, some of them written by animation clips, into flash,
 * sound, particles, time scale and steering. The remaining methods react to events: they show
 * texts, start turbo effects and run the electric pickup, whose time update counts down.
 */
#include "game/flow/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/AmbientSound.h"
#include "game/flow/CarSpawning.h"
#include "game/flow/GameStates.h"
#include "game/flow/LayersAndTags.h"
#include "game/menus/PlayerSettings.h"
#include "game/score/ScoreKeeping.h"
#include "game/vehicle/CameraRig.h"
#include "game/vehicle/KVR_Camera.h"
#include "game/vehicle/KVR_Drivetrain.h"
#include "game/vehicle/KVR_Inputs.h"
#include "game/world/RoadBuilding.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(GameController);

namespace {

const char* kWho = "GameController";

// Searches inactive children too, so a label that starts hidden still gets its text. The result
// may be null, and callers check for that.
Text* textOf(GameObject& o) {
  return o.getComponentInChildren<Text>(/*includeInactive=*/true);
}

}  // namespace

GameController::GameController() {
  // The scenery table: (number, name) pairs.
  sceneryList = {"0",         "Test Track", "0",         "Scenery 2", "100",
                 "Scenery 3", "200",        "Scenery 4", "500",       "Scenery 5"};
  // The car table: number, name, then five (number, paint) pairs.
  carList = {
      {"0", "Italian Stallion", "0", "Red", "100", "White", "200", "Black", "300", "Yellow", "400",
       "Blue"},
      {"0", "Corsican Devil", "0", "Silver", "300", "Yellow", "400", "Blue", "500", "Red", "600",
       "Green"},
      {"100", "Thirdcar", "0", "Red", "0", "White", "0", "Black", "0", "Black", "0", "Black"},
      {"200", "Fourthcar", "0", "Red", "0", "White", "0", "Black", "0", "Black", "0", "Black"},
      {"500", "Fifthcar", "0", "Red", "0", "White", "0", "Black", "0", "Black", "0", "Black"},
  };
}

void GameController::fields(FieldVisitor& v) {
  v.field("CassettePoints", CassettePoints);
  v.field("CassetteGoldPoints", CassetteGoldPoints);
  v.field("CassetteNeonPoints", CassetteNeonPoints);
  v.field("ExtraPoints", ExtraPoints);
  v.field("CentralTextsOut", CentralTextsOut);
  v.field("MissPoints", MissPoints);
  v.field("StartTimer", StartTimer);
  v.field("MainGameState", MainGameState);
  v.field("selectedScenery", selectedScenery);
  v.field("selectedCar", selectedCar);
  v.field("selectedPaint", selectedPaint);
  v.field("warningOut", warningOut);
  v.field("TrafficChance", TrafficChance);
  v.field("trafficExtra", trafficExtra);
  v.field("RoadBlocksCount", RoadBlocksCount);
  v.field("handbrake", handbrake);
  v.field("steering", steering);
  v.field("turbo", turbo);
  v.field("handbrakeIn", handbrakeIn);
  v.field("elapsed", elapsed);
  v.field("secelapsed", secelapsed);
  v.field("electroelapsed", electroelapsed);
  v.field("electricActive", electricActive);
  v.field("flashController", flashController);
  v.field("flashWhiteEnabled", flashWhiteEnabled);
  v.field("actualColor", actualColor);
  v.field("TimeControl", TimeControl);
  v.field("alphanim", alphanim);
  v.field("introNextWaypoint", introNextWaypoint);
  v.field("introSteerDamp", introSteerDamp);
}

void GameController::awake() {
  CassettePoints = 1;
  CassetteGoldPoints = 2;
  CassetteNeonPoints = 5;
  ExtraPoints = 1;
  MissPoints = 1;
  StartTimer = 10;
  // Holds until the first update, which works the value out again from the time played.
  TrafficChance = 15;
  MainGameState = states::kInMenu;
  traceStateChanges();
  // The stored attenuation; a hand-edited value outside 0..1 would give no
  // sensible level (a logarithm of zero or less), so it is held to that range.
  const float sv = Mathf::Clamp01(Preferences::getFloat("sv"));
  if (audioMixer) audioMixer->setFloat("Volume", 20.f * std::log(1.f - sv));
}

// The references come first, because SpawnTheCar, ReAlignSelected and CollectIntroWaypoints below
// work on the objects found here.
void GameController::start() {
  ScoreKeeping = &RequireComponent<game::ScoreKeeping>("ScoreKeeper", kWho);
  FlashAnim = &RequireObject("FlashAnim", kWho);
  RawImage = &RequireComponent<engine::RawImage>(*FlashAnim, kWho);
  BackFade = &RequireObject("BackFade", kWho);
  BackImage = &RequireComponent<engine::RawImage>(*BackFade, kWho);
  CarSpawning = &RequireComponent<game::CarSpawning>("CarSpawn", kWho);
  RoadBuilder = &RequireObject("RoadBuilder", kWho);
  RoadBuilderScript = &RequireComponent<RoadBuilding>(*RoadBuilder, kWho);
  speedParticle = &RequireComponent<ParticleSystem>("SpeedParticle", kWho);
  Canvas = &RequireObject("Canvas", kWho);
  TurboText = &RequireObject("TurboText", kWho);
  TurboTextText = &RequireComponent<Text>(*TurboText, kWho);
  TimeLeftText = &RequireObject("TextTimeLeft", kWho);
  TestText = &RequireObject("TestText", kWho);
  MusicText = &RequireObject("MusicText", kWho);
  CameraScript = &RequireComponent<KVR_Camera>("CarCamera", kWho);
  CameraRigScript = &RequireComponent<game::CameraRig>("CameraRig", kWho);
  blackScreen = &RequireObject("BlackScreen", kWho);
  AnimatorComp = &RequireComponent<Animator>(gameObject(), kWho);
  LogoGO = &RequireObject("Logo", kWho);
  Logo = &RequireComponent<engine::RawImage>(*LogoGO, kWho);
  AmbientSound = &RequireComponent<game::AmbientSound>("AmbientSound", kWho);
  TurboInitSound = &RequireComponent<AudioSource>("TurboInit", kWho);
  GameOverSound = &RequireComponent<AudioSource>("GameOver", kWho);
  CarTireBrake = &RequireComponent<AudioSource>("CarTireBrake", kWho);
  BigTextorig = &RequireObject("BigText", kWho);
  SmallTextAorig = &RequireObject("SmallTextA", kWho);
  CentralTextAorig = &RequireObject("CentralTextAorig", kWho);

  // Keeps the flash image's own tint; update reuses its red, green and blue and replaces the
  // alpha.
  actualColor = RawImage->color;
  handbrake = 0.f;
  RoadBuilderScript->BuildStart(selectedScenery);  // the car's spot is part of the start piece

  const int unlocked = ScoreKeeping->unlockedCars;
  // With nothing unlocked the first car is used. The number indexes the template list on
  // "CarSpawn", and SpawnTheCar throws when it lies outside that list.
  selectedCar = unlocked > 0 ? Random::range(0, unlocked) : 0;
  SpawnTheCar(selectedCar);
  ReAlignSelected();

  // Comes after the car is placed, because the waypoints are sorted by their distance from it.
  CollectIntroWaypoints();

  if (Animator* fade = blackScreen->getComponent<Animator>())
    fade->Play("blackscreenfadein", -1, 0.0001f);
  startRoutine(DelayedCarTextA(3.f));
  startRoutine(DelayedCarTextB(5.f));
}

// The state is traced at both ends, so changes made since the last frame and changes made in here
// are both recorded. Without a drivetrain the speed counts as 0, and the steps that need the car
// are skipped.
void GameController::update() {
  traceStateChanges();
  KVR_Drivetrain* drive = drivetrain.get();
  const float speed = drive ? drive->speed : 0.f;

  // 1. The logo fades out over the intro drive.
  if (MainGameState == states::kIntroAnim) {
    // alphanim eases from its present value towards 1, and the logo shows the rest: at 0.25 its
    // alpha is 0.75.
    alphanim = Mathf::SmoothDamp(alphanim, 1.f, bVelocity, 1.3f);
    if (Logo) Logo->color = Color(1.f, 1.f, 1.f, 1.f - alphanim);
  }

  // 2. Traffic density grows with the seconds played.
  const int played = ScoreKeeping ? ScoreKeeping->elapsedSinceStart : 0;
  // Whole-number division: up to 109 s played gives 10, 250 s gives 25, and from 300 s it stays at
  // 30. trafficExtra is added after the clamp, so the sum may leave the 10..30 range.
  TrafficChance = std::clamp(played / 10, 10, 30) + trafficExtra;

  // 3. The half-second tick: one per frame at most, the remainder carried.
  if (Mathf::Tick(elapsed, Time::deltaTime(), 0.5f)) {
    secelapsed = 0;
    // Counts half seconds while the pickup is active. The 22nd tick passes the limit, so the
    // effect lasts about 11 s unless SpawnElectricDestroyer sets the count back to 0.
    if (electricActive) electroelapsed += 1;
    if (electroelapsed > 21) {
      electroelapsed = 0;
      electricActive = false;
      // Hides the child that SpawnElectricDestroyer switched on. The click target may be missing
      // or have no children, so both are checked.
      if (GameObject* target = CarClickTargetSpawned.get())
        if (target->transform().childCount() > 0)
          target->transform().child(0)->gameObject().setActive(false);
    }
    // Raises the car's limit by 2 a second at most. The test looks at the present speed, not the
    // limit, so the limit keeps growing for as long as the car drives below 295.
    if (drive && speed < 295.f && MainGameState == states::kPlaying) drive->maximumSpeed += 1.f;
  }

  // 4. A running turbo doubles every event's points.
  ExtraPoints = drive && drive->turboIsOn ? 2 : 1;

  // 5. The white flash.
  if (engine::RawImage* flash = RawImage.get()) {
    if (flashWhiteEnabled) {
      flash->setEnabled(true);
      // flashController runs from 0 for full white to 1 for clear: 0.25 gives an alpha of 0.75,
      // which the player's flash strength then scales.
      flash->color =
          Color(actualColor.r, actualColor.g, actualColor.b,
                Mathf::Lerp(1.f, 0.f, flashController) * PlayerSettings::FlashStrength());
    } else {
      flash->setEnabled(false);
    }
  }

  // 6. Speed streaks from 210 km/h.
  if (ParticleSystem* streaks = speedParticle.get()) {
    // At 240 km/h the rate is 80 - 70 = 10. Below 210 the sum is negative and is held at 0.
    streaks->emission.rateOverTime = std::max(0.f, speed / 3.f - 70.f);
    streaks->forceOverLifetime.force.y = 400.f + 1.6f * speed;
  }

  // 7. Slow motion comes from the animated field.
  Time::setTimeScale(TimeControl);

  // 8. The handbrake pulse grows with speed.
  handbrake = handbrakeIn ? speed / 350.f + 0.85f : 0.f;

  // 9. Lifting the finger ends steering, turbo and the handbrake pulse.
  if (Input::pointerReleasedThisFrame()) {
    steering = 0.f;
    turbo = 0.f;
    handbrakeIn = false;
  }

  // 10. The tyre squeal follows speed, steering and handbrake while playing.
  if (AudioSource* squeal = CarTireBrake.get()) {
    float target = 0.f;
    float smooth = 0.1f;
    if (MainGameState == states::kPlaying && drive) {
      // Loads up to 0.2 are silent. Driving straight at 250 gives 0.1 and no sound; with
      // inputSteerdamp at 1 the load is 0.1 + 0.325 = 0.425, and the volume heads for 0.225 * 0.4
      // = 0.09. The loudest target is 0.32.
      const float load =
          speed / 2500.f +
          (std::fabs(1.3f * drive->inputSteerdamp) + 0.7f * drive->inputHandbrake) * 0.25f;
      target = (Mathf::Clamp(load, 0.2f, 1.f) - 0.2f) * 0.4f;
      // Changes are eased more slowly in play than outside it, where the target is 0 and the
      // squeal dies away quickly.
      smooth = 0.3f;
    }
    squeal->volume = Mathf::SmoothDamp(squeal->volume, target, gVelocity, smooth);
    // The target is drawn anew every frame and the smoothing follows it, so the pitch wavers
    // instead of jumping.
    squeal->pitch = Mathf::SmoothDamp(squeal->pitch, Random::range(0.7f, 1.3f), hVelocity, 0.2f);
  }

  // 11. The intro drive steers toward the nearest waypoint.
  if (!introWaypoints.empty() && MainGameState == states::kIntroAnim && Car) {
    // In the car's own space x is the sideways offset. A waypoint at (3, 0, 4) is 5 away, so the
    // steering target is 2.5 * 3 / 5 = 1.5.
    const Vec3 p = Car->transform().inverseTransformPoint(introNextWaypoint);
    const float len = glm::length(p);
    // Standing exactly on the waypoint gives no direction: steer straight.
    const float target = len > 1e-6f ? 2.5f * p.x / len : 0.f;
    introSteerDamp = Mathf::SmoothDamp(introSteerDamp, target, introSteerVelocity, 0.1f);
  } else {
    // Clears the intro steering at once, so none of it is left over when play begins.
    introSteerDamp = 0.f;
  }
  traceStateChanges();
}

// Runs after the updates and also records state changes that other components made during them.
void GameController::lateUpdate() {
  traceStateChanges();
  // The clips have written TimeControl after the updates: the slow motion they
  // start begins with the next frame, whichever order this frame's updates ran.
  Time::setTimeScale(TimeControl);
}

// Writes a trace entry when the state differs from the last one written, so calling it often is
// cheap and adds no duplicates. Code that changes the state calls it soon afterwards, so that a
// second change in the same frame does not hide the first.
void GameController::traceStateChanges() {
  if (MainGameState == tracedState_) return;
  tracedState_ = MainGameState;
  Trace::write({{"type", "state"}, {"value", MainGameState}});
}

// Picks the nearest remaining waypoint as the steering goal. When none is left during the intro,
// it starts the run instead.
void GameController::CalculateIntroWaypoint() {
  // Empty references have to go before the sort, because the comparison reads each object's
  // transform.
  std::erase_if(introWaypoints, [](const Ref<GameObject>& w) { return !w; });
  if (!introWaypoints.empty()) {
    const Vec3 from = Car ? Car->transform().position() : Vec3(0.f);
    // Squared distances give the same order without a square root, and the stable sort keeps
    // waypoints at equal distance in their existing order.
    std::stable_sort(introWaypoints.begin(), introWaypoints.end(),
                     [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
                       const Vec3 da = a->transform().position() - from;
                       const Vec3 db = b->transform().position() - from;
                       return glm::dot(da, da) < glm::dot(db, db);
                     });
    introNextWaypoint = introWaypoints.front()->transform().position();
    return;
  }
  // An empty list in any other state changes nothing. Because the state moves on to playing here,
  // a repeated call cannot start the run twice.
  if (MainGameState != states::kIntroAnim) return;
  MainGameState = states::kPlaying;
  traceStateChanges();
  if (DownButtons) DownButtons->setActive(true);
  startRoutine(ScoreAnnounce());
  if (LogoGO) Destroy(LogoGO.get());
}

// Rebuilds the list from the scene's tags and then chooses the first goal, so it has to run again
// after the start piece is replaced.
void GameController::CollectIntroWaypoints() {
  introWaypoints.clear();
  // A start piece that was just replaced still has its waypoints until the end
  // of the frame; steering toward them would never start the run.
  for (GameObject* w : FindGameObjectsWithTag(tags::kIntroWaypoints))
    if (!w->destroyPending()) introWaypoints.push_back(w);
  CalculateIntroWaypoint();
}

// The pulse ends when this wait runs out or when update sees the finger lifted, whichever comes
// first.
void GameController::HandbrakeInit() {
  handbrakeIn = true;
  startRoutine(WaitForHandbrake(1.8f));
}

Routine GameController::WaitForHandbrake(float n) {
  co_await WaitSeconds{n};
  handbrakeIn = false;
}

// The first call decides how the run ends; later ones return at once, so their text and reason are
// dropped.
void GameController::EndRun(const std::string& bigText, const std::string& reason) {
  if (MainGameState == states::kGameOver) return;
  Log::warning("The run ends: " + reason);
  Trace::write({{"type", "runEnded"}, {"text", bigText}, {"reason", reason}});
  runEndText_ = bigText;
  // Set before the effects start, because TriggerSlowmo traces the state first and would otherwise
  // still find the old one.
  MainGameState = states::kGameOver;
  TriggerSlowmo();
  BigTextPop(bigText);
}

// Plays the end of the run: flash, sound, crash camera, hidden HUD and fade to black, then removes
// objects. Most parts are checked one by one, so a missing one leaves out its own effect and the
// rest still runs.
void GameController::TriggerSlowmo() {
  traceStateChanges();
  if (AnimatorComp) AnimatorComp->Play("screenflashfull", -1, 0.03f);
  if (GameOverSound) {
    GameOverSound->volume = 0.3f;
    GameOverSound->play();
  }
  if (KVR_Camera* cam = CameraScript.get()) {
    cam->fovextra = -5.f;
    // Copies the positions the crash points have at this moment; the vectors do not follow the
    // points afterwards.
    if (cam->CrashCam) cam->camVector = cam->CrashCam->transform().position();
    if (cam->CrashLook) cam->lookAtVector = cam->CrashLook->transform().position();
  }
  if (BackImage) BackImage->setEnabled(true);
  for (GameObject* hud : {TimeLeftText.get(), TurboText.get(), TestText.get(), MusicText.get()})
    if (hud) hud->setActive(false);
  if (AnimatorComp) AnimatorComp->Play("gameover", -1, 0.03f);
  if (GameObject* black = blackScreen.get()) {
    if (Animator* fade = black->getComponent<Animator>()) fade->Play("blackscreenfadeout", -1, 0.f);
    if (black->transform().childCount() > 0)
      black->transform().child(0)->gameObject().setActive(true);
  }
  if (ElectroAuraSpawned) Destroy(ElectroAuraSpawned.get());
  if (GameObject* engineSound = Find("CarEngine")) Destroy(engineSound);
  // Membership is by layer alone: an object placed on this layer is destroyed when the run ends,
  // whatever it is.
  for (GameObject* o : FindGameObjectsInLayer(layers::kDestroyedAtGameOver)) Destroy(o);
}

std::vector<GameObject*> GameController::FindGameObjectsInLayer(int layer) {
  // The engine:: prefix is needed: without it the name would find this method and call itself
  // without end.
  return engine::FindGameObjectsInLayer(layer);
}

// Replaces the player's car and hands the new one to the camera rig, the camera and the score
// keeper, so that they do not go on using the old car. Throws when the number has no template.
void GameController::SpawnTheCar(int i) {
  if (Car) Destroy(Car.get());
  game::CarSpawning* spawner = CarSpawning.get();
  if (!spawner || i < 0 || i >= static_cast<int>(spawner->Cars.size()))
    throw SceneFault("GameController: no car template " + std::to_string(i) + " on CarSpawn");
  // Created at the origin; ReAlignSelected below moves it to its place on the road.
  GameObject* car = Instantiate(spawner->Cars[i], Vec3(0.f), identityQuat());
  car->transform().setParent(&spawner->transform(), /*keepWorld=*/true);
  car->setName("MainCar");
  Car = car;
  // Has to come before the hand-over below, which passes on the drivetrain found here.
  CarSetup();
  if (game::CameraRig* rig = CameraRigScript.get()) rig->playerCar = car;
  if (KVR_Camera* cam = CameraScript.get()) {
    cam->playerCar = car;
    cam->MainCar = car;
    cam->drivetrain = drivetrain;
  }
  if (ScoreKeeping) ScoreKeeping->drivetrain = drivetrain;
  // Moves the car before the click target is made, because the target copies the car's position
  // and rotation.
  ReAlignSelected();
  GameObject* target = Instantiate(CarClickTarget, Vec3(0.f), identityQuat());
  if (target) {
    target->transform().setParent(&car->transform(), /*keepWorld=*/true);
    target->transform().setPositionAndRotation(car->transform().position(),
                                               car->transform().rotation());
  }
  CarClickTargetSpawned = target;
}

// Without a car both references become null instead of keeping those of an earlier one.
void GameController::CarSetup() {
  drivetrain = Car ? Car->getComponent<KVR_Drivetrain>() : nullptr;
  Inputs = Car ? Car->getComponent<KVR_Inputs>() : nullptr;
}

// Puts the car on the road's starting spot. The layout is a contract: the builder's first child is
// the start piece, and that piece's second child marks the spot. Reordering those children would
// move the car elsewhere.
void GameController::ReAlignSelected() {
  GameObject& builder = RequireObject("RoadBuilder", kWho);
  if (builder.transform().childCount() == 0 || builder.transform().child(0)->childCount() < 2)
    throw SceneFault("GameController: the road's start piece has no car spot");
  const Transform& spot = *builder.transform().child(0)->child(1);
  if (!Car) return;
  Car->transform().setPosition(spot.position());
  Car->transform().setRotation(spot.rotation());
}

// Collects the matching objects first and destroys them afterwards, so the scenes' object lists
// are not changed while they are being walked. Inactive objects are passed over.
void GameController::DisableCarProjectors() {
  std::vector<GameObject*> doomed;
  SceneManager::forEachScene([&](Scene& s) {
    for (const auto& o : s.objects())
      if (o->activeInHierarchy() && o->name() == "ProjectorParent") doomed.push_back(o.get());
  });
  for (GameObject* o : doomed) Destroy(o);
}

// Shared by the three text methods: copies the template at the anchor's position, hangs it under
// the canvas without moving it, and fills in the text. Returns null when no copy could be made.
GameObject* GameController::popUp(const Template& t, GameObject& anchor, const std::string& text) {
  GameObject* copy = Instantiate(t, anchor.transform().position(), identityQuat());
  if (!copy) return nullptr;
  if (Canvas) copy->transform().setParent(&Canvas->transform(), /*keepWorld=*/true);
  if (Text* label = textOf(*copy)) label->text = text;
  return copy;
}

void GameController::BigTextPop(const std::string& TextInput) {
  // Traced before the anchor check, so the message is on record even when nothing can be shown.
  Trace::write({{"type", "popup"}, {"kind", "big"}, {"text", TextInput}});
  if (!BigTextorig) return;
  TextPopA = popUp(BigText, *BigTextorig, TextInput);
}

void GameController::SmallTextAPop(const std::string& TextInput) {
  Trace::write({{"type", "popup"}, {"kind", "small"}, {"text", TextInput}});
  if (!SmallTextAorig) return;
  GameObject* copy = popUp(SmallTextA, *SmallTextAorig, TextInput);
  TextPopB = copy;
  if (!copy) return;
  // Scales the label alone, so the copy's root keeps its own scale.
  if (Text* label = textOf(*copy)) label->transform().setLocalScale(Vec3(0.8f));
}

// Style numbers 0 to 2 choose a template. Another number keeps the one from the previous call,
// because TextToSpawn is a member.
void GameController::CentralTextAPop(const std::string& TextInput, int whichOne) {
  Trace::write({{"type", "popup"}, {"kind", "central"}, {"style", whichOne}, {"text", TextInput}});
  if (whichOne == 0)
    TextToSpawn = CentralTextA;
  else if (whichOne == 1)
    TextToSpawn = CentralTextB;
  else if (whichOne == 2)
    TextToSpawn = CentralTextC;
  if (!TextToSpawn || !CentralTextAorig) return;  // no style chosen yet: nothing to show
  GameObject* copy = popUp(TextToSpawn, *CentralTextAorig, TextInput);
  TextPopC = copy;
  if (!copy) return;
  // Counted after the null check, so a failed copy does not raise the number.
  ++CentralTextsOut;
  // popUp takes just the position from the anchor, so its scale is copied here.
  copy->transform().setLocalScale(CentralTextAorig->transform().localScale());
}

// Sound, flash on the car, extra time and slow motion for the start of a turbo. The 5 added to
// TimeLeft and the "+5" shown at the end have to be changed together.
void GameController::TurboAnims() {
  if (TurboInitSound) {
    TurboInitSound->pitch = Random::range(0.9f, 1.1f);
    TurboInitSound->volume = 0.45f;
    TurboInitSound->play();
  }
  if (Car) {
    GameObject* flash = Instantiate(TurboInitFlash, Vec3(0.f), identityQuat());
    if (flash) {
      flash->transform().setParent(&Car->transform(), /*keepWorld=*/true);
      flash->transform().setPositionAndRotation(Car->transform().position(),
                                                Car->transform().rotation());
    }
    // Becomes null when no copy was made, so it does not go on pointing at an earlier flash.
    TurboFlashChild = flash;
  }
  if (ScoreKeeping) ScoreKeeping->TimeLeft += 5;
  if (AnimatorComp) {
    AnimatorComp->Play("screenflashmild", -1, 0.02f);
    AnimatorComp->Play("turboslowmo", -1, 0.01f);
  }
  SmallTextAPop("+5");
}

// Starts the electric effect or renews a running one. Renewing removes the old aura, so that two
// do not overlap, and sets the count to 0 for another full 22 ticks. A fresh start needs no reset,
// because update zeroes the count when the effect ends.
void GameController::SpawnElectricDestroyer() {
  if (GameObject* target = CarClickTargetSpawned.get())
    if (target->transform().childCount() > 0)
      target->transform().child(0)->gameObject().setActive(true);
  if (electricActive) {
    if (ElectroAuraSpawned) Destroy(ElectroAuraSpawned.get());
    electroelapsed = 0;
  } else {
    electricActive = true;
  }
  // The aura is made one unit above the car and as its child, so it travels along. Without a car
  // there is none, though the timer still runs.
  if (GameObject* car = Car.get())
    ElectroAuraSpawned = Instantiate(ElectroAura, car->transform().position() + Vec3(0.f, 1.f, 0.f),
                                     car->transform().rotation(), &car->transform());
}

Routine GameController::DelayedCarTextA(float n) {
  co_await WaitSeconds{n};
  // Read after the wait, so the text shows the number as it stands then.
  const int cars = ScoreKeeping ? ScoreKeeping->unlockedCars : 0;
  CentralTextAPop("CARS UNLOCKED: " + std::to_string(cars) + " / 18", 2);
}

Routine GameController::DelayedCarTextB(float n) {
  co_await WaitSeconds{n};
  const int best = ScoreKeeping ? ScoreKeeping->hiScore : 0;
  CentralTextAPop("HISCORE: " + std::to_string(best), 0);
}

// Announces the score at random intervals by starting itself again after each one. The chain ends
// at the first wake-up outside play.
Routine GameController::ScoreAnnounce() {
  // Waits in real time, so slow motion does not stretch the gap.
  co_await WaitRealSeconds{Random::range(25.f, 45.f)};
  if (MainGameState != states::kPlaying || !ScoreKeeping) co_return;
  CentralTextAPop("SCORE: " + std::to_string(ScoreKeeping->BasePoints(*this)), 2);
  startRoutine(ScoreAnnounce());
}

// Holds warningOut true for three seconds, as a flag that other code can test.
Routine GameController::WarningTimer() {
  warningOut = true;
  co_await WaitSeconds{3.f};
  warningOut = false;
}

}  // namespace game
