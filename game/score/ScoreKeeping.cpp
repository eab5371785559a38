/*
 * Runs the countdown, gathers the figures of a run and stores its result. update counts whole real
 * seconds while the game is playing, and CountdownStep ends the run when the time is used up.
 * lateUpdate then calls StoreRunResult on each frame of the game-over state, which computes the
 * score, adds the run to the history once and saves the preferences. awake must have loaded the
 * stored values before start raises the car count, and the counters for cassettes and misses are
 * only read here.
 */
#include "game/score/ScoreKeeping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"
#include "game/flow/TextFlash.h"
#include "game/score/RunHistory.h"
#include "game/score/SavePreferences.h"
#include "game/vehicle/KVR_Drivetrain.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(ScoreKeeping);

void ScoreKeeping::fields(FieldVisitor& v) {
  v.field("TimeLeft", TimeLeft);
  v.field("StartTimer", StartTimer);
  v.field("MaxScore", MaxScore);
  v.field("TotalScore", TotalScore);
  v.field("CassettesCollected", CassettesCollected);
  v.field("CassettesGoldCollected", CassettesGoldCollected);
  v.field("CassettesNeonCollected", CassettesNeonCollected);
  v.field("CassettesElectroCollected", CassettesElectroCollected);
  v.field("NearMisses", NearMisses);
  v.field("RoadBlockMisses", RoadBlockMisses);
  v.field("TurbosUsed", TurbosUsed);
  v.field("CarsBlownUp", CarsBlownUp);
  v.field("ScoreMultiplier", ScoreMultiplier);
  v.field("turboAmount", turboAmount);
  v.field("elapsed", elapsed);
  v.field("elapsedSinceStart", elapsedSinceStart);
  v.field("hiScore", hiScore);
  v.field("hiScoreBefore", hiScoreBefore);
  v.field("runResultStored", runResultStored);
  v.field("distanceDriven", distanceDriven);
  v.field("topSpeed", topSpeed);
  v.field("hiScoreCurrent", hiScoreCurrent);
  v.field("unlockedCars", unlockedCars);
  v.field("unlockedCarsCurrent", unlockedCarsCurrent);
  v.field("maxTurbos", maxTurbos);
}

void ScoreKeeping::awake() {
  unlockedCars = 0;
  // Stored values may have been edited by hand: what lies outside the game's range
  // is brought back into it, so no launch picks a car past the roster.
  hiScore = std::max(0, Preferences::getInt("highscore"));
  // The division drops a remainder: a stored 35 gives 5 cars, and so does 38.
  const int cars = Preferences::getInt("cars") / kCarsFactor;
  unlockedCars = unlockedCarsCurrent = std::clamp(cars, 0, kMaxUnlockedCars);
}

void ScoreKeeping::start() {
  const char* who = "ScoreKeeping";
  ScoreMultiplier = 1.f;
  GameControllerScript = &RequireComponent<GameController>("GameController", who);
  TurbosUsed = 0;
  TimeLeft = StartTimer = MaxScore = GameControllerScript->StartTimer;
  TestText = &RequireObject("TestText", who);
  TimeLeftText = &RequireComponent<Text>("TextTimeLeft", who);
  TurboTextObj = &RequireObject("TurboText", who);
  TurboText = &RequireComponent<Text>(*TurboTextObj, who);
  textFlash = &RequireComponent<game::TextFlash>(*TurboTextObj, who);
  TurboTextAnim = &RequireComponent<Animator>(*TurboTextObj, who);
  TimeLeftText->text.clear();
  turboColorDamp = TurboText->color;
  blipsound = &RequireComponent<AudioSource>("Blip", who);
  maxTurbos = 5;
  // Raised only after awake has noted the loaded count: a stored 0 becomes 3 here, while
  // unlockedCarsCurrent stays 0. StoreRunResult later saves the raised number.
  if (unlockedCars < 3) unlockedCars = 3;
}

void ScoreKeeping::update() {
  if (Text* timeText = TimeLeftText.get()) {
    if (elapsedSinceStart > 4) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%02d", TimeLeft);
      timeText->text = digits;
    } else {
      timeText->text.clear();
    }
  }
  const GameController* state = GameControllerScript.get();
  if (const KVR_Drivetrain* car = drivetrain.get();
      car && state && state->MainGameState == states::kPlaying) {
    // Speed is in km/h, and dividing by 3.6 gives metres per second: 90 km/h over a frame of 0.02
    // s adds 0.5 m. The frame time is scaled, so slow motion adds distance more slowly.
    distanceDriven += car->speed / 3.6f * Time::deltaTime();
    topSpeed = std::max(topSpeed, car->speed);
  }
  // Unscaled time keeps the countdown's seconds real even while the game's time is slowed.
  if (Mathf::Tick(elapsed, Time::unscaledDeltaTime())) {
    GameController* gc = GameControllerScript.get();
    if (gc && gc->MainGameState == states::kPlaying) {
      // Tested before the increment below: the fourteenth tick is the first to find 13 here and
      // take a second off.
      if (elapsedSinceStart > 12) CountdownStep();
      elapsedSinceStart += 1;
      // The state is read again because CountdownStep may have just ended the run. While play goes
      // on, the extra traffic is rolled anew every 15 seconds.
      if (elapsedSinceStart % 15 == 0 && gc->MainGameState == states::kPlaying)
        gc->trafficExtra = Random::range(-5, 20);
    }
  }
  // With no turbos in stock the label gets back the colour noted in start, unless that colour is
  // practically transparent.
  if (turboAmount == 0 && turboColorDamp.a > 0.001f)
    if (Text* turbo = TurboText.get()) turbo->color = turboColorDamp;
}

void ScoreKeeping::CountdownStep() {
  if (TimeLeft > 0) TimeLeft -= 1;
  // start sets both to the same value, so this rises only when time has been added to TimeLeft
  // between steps.
  if (MaxScore < TimeLeft) MaxScore = TimeLeft;
  if (TimeLeft >= 1 && TimeLeft <= 5) {
    // The blip grows louder and higher toward the end: at 5 seconds x is 0.04, giving volume 0.14
    // and pitch 0.84; at 1 second x is 0.2, giving 0.3 and 1.0.
    const float x = (static_cast<float>(TimeLeft) - 6.f) / -25.f;
    if (AudioSource* blip = blipsound.get()) {
      blip->volume = x + 0.1f;
      blip->pitch = x + 0.8f;
      blip->play();
    }
  }
  GameController* gc = GameControllerScript.get();
  // The state test keeps a run that is already over from getting its slow motion and its text a
  // second time.
  if (TimeLeft == 0 && gc && gc->MainGameState != states::kGameOver) {
    gc->MainGameState = states::kGameOver;
    gc->TriggerSlowmo();
    gc->BigTextPop("OUT OF TIME!");
  }
}

void ScoreKeeping::TurboRecount() {
  newturbostring.clear();
  if (turboAmount != 0) newturbostring = "TURBO x" + std::to_string(turboAmount);
  if (GameController* gc = GameControllerScript.get())
    if (gc->TurboTextText) gc->TurboTextText->text = newturbostring;
}

// Without a "MainCar" the reference becomes null, and update then leaves distance and top speed as
// they are.
void ScoreKeeping::CarSetup() {
  GameObject* car = Find("MainCar");
  drivetrain = car ? car->getComponent<KVR_Drivetrain>() : nullptr;
}

// Electro cassettes earn the plain cassette rate, and a road block miss counts as three near
// misses: with MissPoints at 5, 60 seconds and 2 road block misses give 60 + 30 = 90.
int ScoreKeeping::BasePoints(const GameController& gc) const {
  return elapsedSinceStart + CassettesCollected * gc.CassettePoints +
         CassettesGoldCollected * gc.CassetteGoldPoints +
         CassettesElectroCollected * gc.CassettePoints +
         CassettesNeonCollected * gc.CassetteNeonPoints + NearMisses * gc.MissPoints +
         3 * RoadBlockMisses * gc.MissPoints;
}

void ScoreKeeping::lateUpdate() {
  const GameController* gc = GameControllerScript.get();
  if (gc && gc->MainGameState == states::kGameOver) StoreRunResult(*gc);
}

void ScoreKeeping::StoreRunResult(const GameController& gc) {
  // Fixed on the first call only. Later calls compare with the record from before the run, not
  // with the one this run has just set.
  if (!runResultStored) hiScoreBefore = hiScore;
  // In float, as the multiplier is, then truncated: 137 x 1.3 gives 178.
  hiScoreCurrent = static_cast<int>(static_cast<float>(BasePoints(gc)) * ScoreMultiplier);
  hiScore = hiScoreCurrent > hiScoreBefore ? hiScoreCurrent : hiScoreBefore;  // a tie is none
  const int cars = unlockedCars * kCarsFactor;
  // lateUpdate comes here every frame after the end; without this return each of those frames
  // would write the file again. A changed score or car count still gets through.
  if (runResultStored && Preferences::getInt("highscore") == hiScore &&
      Preferences::getInt("cars") == cars)
    return;
  if (!runResultStored) {
    RunRecord run;
    run.score = hiScoreCurrent;
    run.distance = static_cast<int>(distanceDriven);
    run.topSpeed = static_cast<int>(std::lround(topSpeed));
    run.cassettes = CassettesCollected + CassettesGoldCollected + CassettesNeonCollected +
                    CassettesElectroCollected;
    run.nearMisses = NearMisses;
    run.end = RunHistory::EndFromText(gc.runEndText());
    run.date = RunHistory::Today();
    // Add only changes the preferences in memory. Calling it before SavePreferences puts the
    // history, the high score and the cars on disk in one save.
    RunHistory::Add(run);
  }
  runResultStored = true;
  Preferences::setInt("highscore", hiScore);
  Preferences::setInt("cars", cars);
  SavePreferences();
}

}  // namespace game
