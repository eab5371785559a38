/*
 * Shows and sounds the car's scraping along a guard rail. start() prepares a spark system and a
 * looping audio source, both under the car. Each frame update() takes the speed from the
 * drivetrain, asks touchesRail() for the nearest rail point beside the body, and drives sparks,
 * volume and pitch from the two. Without a drivetrain the speed counts as 0.
 */
#include "game/vehicle/RailScrape.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RailScrape);

using engine::Vec3;

void RailScrape::fields(engine::FieldVisitor& v) {
  v.field("scraping", scraping);
  v.field("reach", reach);
  v.field("minimumSpeed", minimumSpeed);
  v.field("sparksPerKmh", sparksPerKmh);
  v.field("maximumVolume", maximumVolume);
}

void RailScrape::start() {
  drivetrain = gameObject().getComponent<KVR_Drivetrain>();
  if (sparksPrefab) {
    if (engine::GameObject* copy =
            engine::Instantiate(sparksPrefab, transform().position(), transform().rotation())) {
      copy->transform().setParent(&transform(), /*keepWorld=*/true);
      sparks = copy->getComponent<engine::ParticleSystem>();
      if (engine::ParticleSystem* ps = sparks.get()) ps->emission.enabled = false;
    }
  }
  engine::GameObject& child = scene().createObject("Rail Scrape AudioSource", &transform());
  auto* source = child.addComponent<engine::AudioSource>();
  source->clip = scrapeClip;
  source->loop = true;
  source->volume = 0.f;
  source->spatialBlend = 1.f;
  source->outputAudioMixerGroup = audioMixer;
  // The loop runs silently from the start; update() only moves its volume, so a scrape needs no
  // restart of the clip.
  if (scrapeClip) source->play();
  scrapeSource = source;
}

bool RailScrape::touchesRail(Vec3& point) const {
  const engine::Transform& t = transform();
  // Equal to the ray length at first, then shrinking to the closest rail hit so far.
  float nearest = bodyHalfWidth + reach;
  bool found = false;
  // Six rays leave the car's centre line, to the left and right at the rear, middle and front. A
  // ray that meets something other than a guard rail is dropped, and point is written only when a
  // rail is found.
  for (float side : {-1.f, 1.f})
    for (float along : {-bodyHalfLength, 0.f, bodyHalfLength}) {
      const Vec3 from = t.transformPoint(Vec3(0.f, probeHeight, along));
      engine::RaycastHit hit;
      if (!engine::Physics::raycast(from, t.right() * side, bodyHalfWidth + reach,
                                    layers::bit(layers::kDefault), hit) ||
          !hit.collider || hit.collider->gameObject().name() != names::kGuardRail)
        continue;
      if (hit.distance < nearest) {
        nearest = hit.distance;
        point = hit.point;
        found = true;
      }
    }
  return found;
}

void RailScrape::update() {
  KVR_Drivetrain* drive = drivetrain.get();
  const float speed = drive ? drive->speed : 0.f;
  Vec3 point(0.f);
  // The speed is tested first, so a slow car casts no rays.
  scraping = speed >= minimumSpeed && touchesRail(point);
  // The last contact point is kept when the scrape ends.
  if (scraping) contactPoint = point;
  if (engine::ParticleSystem* ps = sparks.get()) {
    if (scraping) {
      ps->transform().setPosition(contactPoint);
      ps->emission.rateOverTime = sparksPerKmh * speed;
      if (!ps->isPlaying()) ps->play();
    }
    ps->emission.enabled = scraping;
  }
  if (engine::AudioSource* source = scrapeSource.get()) {
    // The volume follows speed between two bounds: 105 km/h and less gives 0.35 of the maximum,
    // 150 gives half and 300 or more the whole.
    const float target =
        scraping ? maximumVolume * engine::Mathf::Clamp(speed / 300.f, 0.35f, 1.f) : 0.f;
    // In fast, out a little slower: a scrape starts with a bang and rings off.
    source->volume = engine::Mathf::SmoothDamp(source->volume, target, volumeVelocity_,
                                               scraping ? 0.03f : 0.15f);
    // Pitch rises from 0.8 at standstill to 1.3 at 300 km/h and stops at 1.4 from 360 on.
    source->pitch = 0.8f + engine::Mathf::Clamp(speed / 600.f, 0.f, 0.6f);
    // The sound comes from the point of contact during a scrape and fades out at the car's origin
    // afterwards.
    source->transform().setPosition(scraping ? contactPoint : transform().position());
  }
}

}  // namespace game
