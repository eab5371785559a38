#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/Sound.h"
#include "game/world/IPooledObject.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class GameController;
class ObjectPooling;
class ScoreKeeping;

// A pooled cassette on the road: it grows into view, spins and rocks, and when
// the player's car drives through it gives its kind's reward once, plays a
// pickup sound and a burst, and flies up and away before it waits for reuse.
class CassettePickup : public engine::Behaviour, public IPooledObject {
  ENGINE_COMPONENT(CassettePickup)
 public:
  // CassetteType values.
  static constexpr int kNormal = 0;
  static constexpr int kGold = 1;
  static constexpr int kNeon = 2;
  static constexpr int kElectro = 3;
  // CassetteState values.
  static constexpr const char* kAppearing = "appearing";
  static constexpr const char* kActive = "active";
  static constexpr const char* kDisappearing = "disappearing";
  static constexpr const char* kGone = "gone";
  static constexpr int kMaxUnlockedCars = 18;
  // The pool's tags of each kind's cassette and of the burst its pickup leaves.
  static constexpr const char* kCassetteTags[4] = {"Cassette", "CassetteGold", "CassetteNeon",
                                                   "CassetteElectro"};
  static constexpr const char* kBurstTags[4] = {"Explosion", "ExplosionGold", "ExplosionNeon",
                                                "ExplosionElectro"};

  std::vector<Sound> pickupsounds;              // scene: six entries, drawn by index 0..5
  engine::Ref<engine::AudioSource> extrasound;  // the special kinds' own sound, if any
  engine::Ref<engine::Animator> TimeTextAnim;
  engine::Ref<engine::Animator> TurboTextAnim;
  engine::Ref<engine::GameObject> MainCar;
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> ScoreKeeperObj;
  engine::Ref<engine::Collider> CarCollider;
  engine::Ref<game::ScoreKeeping> ScoreKeeping;
  engine::Ref<game::GameController> GameControllerScript;
  engine::Ref<engine::GameObject> GameController;
  engine::Ref<engine::GameObject> Explosion;  // the burst of the latest pickup
  int CassettePoints = 0;
  int CassetteGoldPoints = 0;
  int CassetteNeonPoints = 0;
  int ExtraPoints = 0;
  std::string TurboOn;
  float Scaling = 0.f;              // the uniform scale
  float cVelocity = 0.f;            // per second, of Scaling
  float rVelocity = 0.f;            // degrees per second², of RotateSpeed
  engine::Vec3 fVelocity{0.f};      // metres per second, of the fly-away
  engine::Vec3 FlyUpPosition{0.f};  // 13 metres above the spawn position
  std::string CassetteState;
  std::string CassetteStateInside;
  float targetScale = 0.f;
  int CassetteType = kNormal;
  float RandomRoll = 0.f;
  float RotateSpeed = 0.f;  // degrees per second about the cassette's up axis
  engine::Ref<game::ObjectPooling> objectPooler;
  engine::AudioMixerGroupPtr audioMixer;  // scene: where the pickup sounds go

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void fields(engine::FieldVisitor& v) override;

  void OnObjectSpawn() override;
  void PickedUp();
  void PickedUpGold();
  void PickedUpNeon();
  void PickedUpElectro();
  void Play();

 private:
  // What every kind's reward shares: sound, burst, seconds, points, counter.
  void reward(int points, const char* burstTag, int& counter);
  void flashTexts(int points);
};

}  // namespace game
