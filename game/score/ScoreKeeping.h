#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

namespace game {
class GameController;
class KVR_Drivetrain;
class TextFlash;

// The run's score keeper on "ScoreKeeper": the countdown, the counters, the turbo
// stock, the score multiplier, and the stored high score and unlocked cars.
class ScoreKeeping : public engine::Behaviour {
  ENGINE_COMPONENT(ScoreKeeping)
 public:
  // "cars" is stored as the unlocked count times this factor.
  static constexpr int kCarsFactor = 7;
  // Neon cassettes unlock cars up to this many, the whole roster.
  static constexpr int kMaxUnlockedCars = 18;

  int TimeLeft = 0;    // seconds left on the countdown
  int StartTimer = 0;  // the countdown's starting value, seconds
  int MaxScore = 0;    // the largest TimeLeft seen after a countdown step
  int TotalScore = 0;
  int CassettesCollected = 0;
  int CassettesGoldCollected = 0;
  int CassettesNeonCollected = 0;
  int CassettesElectroCollected = 0;
  int NearMisses = 0;
  int RoadBlockMisses = 0;
  int TurbosUsed = 0;
  int CarsBlownUp = 0;
  float ScoreMultiplier = 1.f;
  engine::Ref<KVR_Drivetrain> drivetrain;
  int turboAmount = 0;        // turbos in stock, 0..maxTurbos
  float elapsed = 0.f;        // unscaled seconds of the current countdown second
  int elapsedSinceStart = 0;  // whole seconds played
  int hiScore = 0;
  int hiScoreCurrent = 0;
  int unlockedCars = 0;
  int unlockedCarsCurrent = 0;  // the count as loaded, before any raise
  int maxTurbos = 5;
  int hiScoreBefore = 0;         // the high score as it stood before this run ended
  bool runResultStored = false;  // this run's result is in the stored preferences
  float distanceDriven = 0.f;    // metres driven in this run's play
  float topSpeed = 0.f;          // km/h, the fastest of this run's play

  void awake() override;
  void start() override;
  void update() override;
  // Once the run has ended, stores its result in that very frame, after every
  // update (the time-out's last second is counted after the run has ended).
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;

  void TurboRecount();
  // The turbo stock text the last TurboRecount built.
  const std::string& turboText() const { return newturbostring; }
  void CarSetup();
  // The run's points without the multiplier: seconds played plus the events.
  int BasePoints(const GameController& gc) const;
  // One tick of the countdown (from the 14th second played).
  void CountdownStep();
  // The run has ended: its final score (the base points times the multiplier,
  // truncated) goes into hiScoreCurrent, a higher one into hiScore, and the high
  // score and the unlocked cars are saved at once, so that a restart, a quit or a
  // killed process during the results loses neither; the results panel only
  // presents them. A later call saves again only when the result has changed. The
  // first call also puts the run at the head of the run history.
  void StoreRunResult(const GameController& gc);

 private:
  engine::Ref<engine::GameObject> TestText;
  engine::Ref<engine::Text> TimeLeftText;
  engine::Color turboColorDamp{0.f};
  engine::Ref<engine::Text> TurboText;
  engine::Ref<engine::GameObject> TurboTextObj;
  engine::Ref<game::TextFlash> textFlash;
  engine::Ref<engine::Animator> TurboTextAnim;
  std::string TestString;
  std::string newturbostring;
  engine::Ref<GameController> GameControllerScript;
  engine::Ref<engine::AudioSource> blipsound;
};

}  // namespace game
