#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ColorGradient.h"
#include "engine/render/DrawLists.h"

namespace engine {

enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 10;
};

// Emits, moves and draws a cloud of particles on scaled time. Emission and
// bursts follow the system's clock; each particle lives its own lifetime.
// Its random draws come from its own generator, never the game's.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  struct MainModule {
    float duration = 5.f;  // seconds per cycle
    bool looping = true;
    float startLifetime = 5.f;      // seconds
    float startLifetimeMax = -1.f;  // seconds; above startLifetime: drawn between the two
    float startSpeed = 5.f;         // m/s along the emission direction
    float startSpeedMax = -1.f;     // m/s; as startLifetimeMax
    float startSize = 1.f;          // metres
    float startSizeMax = -1.f;      // metres
    Color startColor{1.f};
    float gravityModifier = 0.f;  // times 9.81 m/s² downward
    int maxParticles = 1000;
    bool playOnAwake = true;
    SimulationSpace simulationSpace = SimulationSpace::Local;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
  };
  // A cone along the object's +z: directions within `angle` of it, starting
  // points on a disc of `radius`.
  struct ShapeModule {
    float angle = 25.f;  // degrees
    float radius = 1.f;  // metres
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient color;  // times the start colour
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.f;  // times the start size, at birth
    float end = 0.f;    // times the start size, at death
  };
  // An acceleration in the simulation space (m/s²).
  struct ForceOverLifetimeModule {
    bool enabled = false;
    Vec3 force{0.f};  // m/s²
  };
  struct RendererModule {
    bool stretched = false;       // streaks along the velocity
    float velocityScale = 0.05f;  // seconds of travel a streak spans
    BlendMode blend = BlendMode::Additive;
    TexturePtr texture;  // null: a soft round dot
  };
  struct Particle {
    Vec3 position{0.f};  // in the simulation space
    Vec3 velocity{0.f};  // m/s in the simulation space
    float age = 0.f;     // seconds
    float lifetime = 1.f;
    float size = 1.f;
    Color color{1.f};
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  ForceOverLifetimeModule forceOverLifetime;
  RendererModule renderer;
  uint32_t randomSeed = 0;  // 0: a seed of its own, in creation order

  ~ParticleSystem() override;

  void play();  // from the start of a cycle; nothing when already playing
  void stop(bool clearParticles = false);  // ends emission; live particles play out
  void clear();                            // removes every live particle
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emission.enabled; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }  // seconds into the current cycle

  // One step of `dt` scaled seconds; the particle stage calls it each frame.
  void simulate(float dt);
  void appendBillboards(std::vector<Billboard>& out) const;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  bool internalClaimFrame(uint64_t frame) {
    if (frame == simulatedFrame_) return false;
    simulatedFrame_ = frame;
    return true;
  }

 private:
  float draw(float lo, float hi);
  void spawnOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.f;
  float emitDebt_ = 0.f;  // fractional particles owed by the rate
  uint64_t rng_ = 0;
  uint64_t simulatedFrame_ = ~uint64_t{0};
  bool registered_ = false;
};

}  // namespace engine
