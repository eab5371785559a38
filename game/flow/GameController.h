#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/flow/GameStates.h"
namespace engine {
class Animator;
class AudioMixer;
class AudioSource;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class AmbientSound;
class CameraRig;
class CarSpawning;
class KVR_Camera;
class KVR_Drivetrain;
class KVR_Inputs;
class RoadBuilding;
class ScoreKeeping;

// The centre of the game scene: the game state, the run's point values, the
// start-up of the scene, the intro drive, the per-frame bookkeeping of a run,
// the pop-up texts and screen effects, the car spawning and the game-over
// sequence.
class GameController : public engine::Behaviour {
  ENGINE_COMPONENT(GameController)
 public:
  GameController();

  // Point values and run constants.
  int CassettePoints = 1;      // points and seconds for a normal or electro cassette
  int CassetteGoldPoints = 2;  // points and seconds for a gold cassette
  int CassetteNeonPoints = 5;  // points and seconds for a neon cassette
  int ExtraPoints = 1;         // factor on every event's points: 2 while a turbo runs
  int MissPoints = 1;          // points and seconds for a near miss
  int StartTimer = 10;         // the countdown's starting value, seconds
  std::string MainGameState{states::kInMenu};

  // Partners found at start.
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<engine::GameObject> FlashAnim;
  engine::Ref<engine::RawImage> RawImage;
  engine::Ref<engine::GameObject> BackFade;
  engine::Ref<engine::RawImage> BackImage;
  engine::Ref<game::CarSpawning> CarSpawning;
  engine::Ref<engine::GameObject> RoadBuilder;
  engine::Ref<RoadBuilding> RoadBuilderScript;
  engine::Ref<engine::ParticleSystem> speedParticle;
  engine::Ref<engine::GameObject> Canvas;
  engine::Ref<engine::GameObject> TurboText;
  engine::Ref<engine::Text> TurboTextText;
  engine::Ref<engine::GameObject> TimeLeftText;
  engine::Ref<engine::GameObject> TestText;
  engine::Ref<engine::GameObject> MusicText;
  engine::Ref<KVR_Camera> CameraScript;
  engine::Ref<game::CameraRig> CameraRigScript;
  engine::Ref<engine::GameObject> blackScreen;
  engine::Ref<engine::Animator> AnimatorComp;
  engine::Ref<engine::GameObject> LogoGO;
  engine::Ref<engine::RawImage> Logo;
  engine::Ref<game::AmbientSound> AmbientSound;
  engine::Ref<engine::AudioSource> TurboInitSound;
  engine::Ref<engine::AudioSource> GameOverSound;
  engine::Ref<engine::AudioSource> CarTireBrake;

  // Pop-up texts and turbo effects (scene templates, their anchors, the latest copies).
  engine::Template BigText;
  engine::Ref<engine::GameObject> BigTextorig;
  engine::Ref<engine::GameObject> TextPopA;
  engine::Template SmallTextA;
  engine::Ref<engine::GameObject> SmallTextAorig;
  engine::Ref<engine::GameObject> TextPopB;
  engine::Template CentralTextA;
  engine::Template CentralTextB;
  engine::Template CentralTextC;
  engine::Ref<engine::GameObject> CentralTextAorig;
  engine::Ref<engine::GameObject> TextPopC;
  int CentralTextsOut = 0;  // central pop-ups shown so far; newer ones push older ones up
  engine::Template TextToSpawn;
  engine::Template TurboInitFlash;
  engine::Ref<engine::GameObject> TurboFlashChild;

  // The car and the menu.
  engine::Ref<engine::GameObject> Car;
  engine::Ref<KVR_Drivetrain> drivetrain;
  engine::Ref<KVR_Inputs> Inputs;
  engine::Template CarClickTarget;
  engine::Ref<engine::GameObject> CarClickTargetSpawned;
  std::vector<std::string> sceneryList;
  int selectedScenery = 0;
  engine::Ref<engine::Text> sceneryText;
  std::vector<std::vector<std::string>> carList;  // 5 rows x 12 columns
  int selectedCar = 0;
  engine::Ref<engine::Text> carText;
  int selectedPaint = 0;  // paint variant 0..4
  bool warningOut = false;

  // Traffic.
  int TrafficChance = 15;  // percent chance that a traffic post spawns a car
  int trafficExtra = 0;    // random offset on the traffic chance
  int RoadBlocksCount = 0;

  // Input relay from the touch widgets.
  float handbrake = 0.f;
  float steering = 0.f;  // -1.2 left half held, +1.2 right half held
  float turbo = 0.f;     // 1 requests a turbo (or the start in the menu)
  bool handbrakeIn = false;

  // Timers and the electric shield.
  float elapsed = 0.f;  // scaled seconds since the last half-second tick
  int secelapsed = 0;
  int electroelapsed = 0;  // half-second ticks since the shield (re)started
  bool electricActive = false;
  engine::Template ElectroAura;
  engine::Ref<engine::GameObject> ElectroAuraSpawned;

  // Presentation.
  float flashController = 0.f;     // animated: overlay alpha = lerp(1, 0, flashController)
  bool flashWhiteEnabled = false;  // animated
  engine::Color actualColor{1.f};
  float TimeControl = 1.f;  // animated: the engine's time scale
  float alphanim = 0.f;
  float bVelocity = 0.f;
  float gVelocity = 0.f;
  float hVelocity = 0.f;
  engine::Ref<engine::GameObject> DownButtons;
  std::shared_ptr<engine::AudioMixer> audioMixer;

  // The intro drive.
  std::vector<engine::Ref<engine::GameObject>> introWaypoints;
  engine::Vec3 introNextWaypoint{0.f};
  float introSteerDamp = 0.f;
  float introSteerVelocity = 0.f;

  void awake() override;
  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void CalculateIntroWaypoint();
  // Gathers the intro waypoints of the start piece that stands now, nearest
  // first: at start and whenever the start piece is rebuilt in the menu.
  void CollectIntroWaypoints();
  void HandbrakeInit();
  void TriggerSlowmo();
  // Ends the run now, unless it has already ended: the game over, its sequence and
  // `bigText`; `reason` goes to the log and the trace. For whatever ends a run.
  void EndRun(const std::string& bigText, const std::string& reason);
  // The big text the run ended with ("CRASHED!", "BUSTED!"); empty while it goes on
  // and when the countdown ended it.
  const std::string& runEndText() const { return runEndText_; }
  void SpawnTheCar(int i);
  void CarSetup();
  void ReAlignSelected();
  void DisableCarProjectors();
  void BigTextPop(const std::string& TextInput);
  void SmallTextAPop(const std::string& TextInput);
  void CentralTextAPop(const std::string& TextInput, int whichOne);
  void TurboAnims();
  // Switches the electric shield on, or gives a running one its full time again.
  void SpawnElectricDestroyer();

  engine::Routine WaitForHandbrake(float n);
  engine::Routine DelayedCarTextA(float n);
  engine::Routine DelayedCarTextB(float n);
  engine::Routine ScoreAnnounce();
  // The unlock hint's timer: warningOut for three seconds.
  engine::Routine WarningTimer();

  // Every scene object on `layer`, in the engine's order.
  static std::vector<engine::GameObject*> FindGameObjectsInLayer(int layer);

  void lateUpdate() override;

 private:
  std::string runEndText_;
  engine::GameObject* popUp(const engine::Template& t, engine::GameObject& anchor,
                            const std::string& text);
  // Writes {"type":"state","value":S} to the trace whenever the state has changed.
  void traceStateChanges();

  std::string tracedState_;
};

}  // namespace game
