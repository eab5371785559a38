#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class KVR_Drivetrain;

// Sparks and a grinding noise while the car's body runs along a guard rail. Short
// probes out of the body's sides, front, middle and back, find the rail touching.
class RailScrape : public engine::Behaviour {
  ENGINE_COMPONENT(RailScrape)
 public:
  engine::AudioClipPtr scrapeClip;        // a loop of steel grinding on steel
  engine::Template sparksPrefab;          // a particle system, copied once, moved to the contact
  engine::AudioMixerGroupPtr audioMixer;  // the output of the grinding, set in the scene
  float bodyHalfWidth = 0.95f;            // metres from the car's centre line to its side
  float bodyHalfLength = 2.f;             // metres from the middle to the front and back probes
  float probeHeight = 0.55f;              // metres above the car's origin
  float reach = 0.1f;          // metres past the side at which the rail counts as touching
  float minimumSpeed = 15.f;   // km/h below which a touch makes no sparks
  float sparksPerKmh = 4.f;    // sparks a second per km/h
  float maximumVolume = 0.8f;  // 0..1, at 300 km/h and faster

  bool scraping = false;                          // the body runs along a rail now
  engine::Vec3 contactPoint{0.f};                 // where, in the world
  engine::Ref<KVR_Drivetrain> drivetrain;         // on the same object, found at start
  engine::Ref<engine::ParticleSystem> sparks;     // the copy of the prefab
  engine::Ref<engine::AudioSource> scrapeSource;  // on a child of the car

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  // Whether a rail touches the body of the car at `car`, and where.
  bool touchesRail(engine::Vec3& point) const;

 private:
  float volumeVelocity_ = 0.f;
};

}  // namespace game
