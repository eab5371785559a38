/*
 * Blends a car's body stations into a cross-section at any point along its length, then lifts the
 * lower edge and flanks over the wheels. The deck width and face queries both go through at(), so
 * they see the same arches and humps. Nothing is cached.
 */
#include "content/cars/CarProfile.h"

#include <algorithm>
#include <cmath>

namespace content {

// Keeps a reference, so the description must outlive the profile.
CarProfile::CarProfile(const CarDescription& car)
    : car_(car), archRadius_(car.size.wheelRadius + 0.06f) {}

float CarProfile::zAt(float along) const {
  return car_.size.tailZ() + along * car_.size.length;
}

CarProfile::Slice CarProfile::at(float z) const {
  const auto& body = car_.body;
  const float along = std::clamp((z - car_.size.tailZ()) / car_.size.length, 0.f, 1.f);
  // Needs at least one station, sorted by along. On the first roster car, 0.4 falls between 0.3
  // and 0.55, giving t = 0.4 and top = 0.902.
  size_t i = 0;
  while (i + 2 < body.size() && body[i + 1].along < along) ++i;
  const BodyStation& a = body[i];
  const BodyStation& b = body[std::min(i + 1, body.size() - 1)];
  const float span = b.along - a.along;
  const float t = span > 1e-6f ? std::clamp((along - a.along) / span, 0.f, 1.f) : 0.f;
  auto mix = [t](float p, float q) { return p + (q - p) * t; };

  Slice s;
  s.bottom = mix(a.bottom, b.bottom);
  s.top = mix(a.top, b.top);
  s.centreTop = s.top + mix(a.crown, b.crown);
  s.halfWidth = 0.5f * car_.size.width * mix(a.width, b.width);

  // Over each axle the lower edge follows the arch and the flanks rise into humps.
  for (float axle : {0.5f * car_.size.wheelbase, -0.5f * car_.size.wheelbase}) {
    const float d = std::fabs(z - axle);
    if (d >= archRadius_) continue;
    const float archTop = car_.size.wheelRadius + std::sqrt(archRadius_ * archRadius_ - d * d);
    s.bottom = std::max(s.bottom, archTop);
    s.top = std::max(s.top, archTop + 0.07f);
  }
  // The humps don't lift the centre; it only stays 4 cm above the arch. Over the axle of a 0.33 m
  // wheel, bottom is at least 0.72, the sides 0.79, the centre 0.76.
  s.centreTop = std::max(s.centreTop, s.bottom + 0.04f);
  return s;
}

float CarProfile::deckHalfWidth(float z) const {
  return at(z).halfWidth * (0.9f - 0.2f * car_.roundness);
}

// A fender hump can be the first hit. A height not reached before mid-car gives the end itself.
float CarProfile::faceAt(float height, bool fromNose) const {
  const float step = 0.02f;
  const float nose = car_.size.noseZ(), tail = car_.size.tailZ();
  if (fromNose) {
    for (float z = nose; z > 0.f; z -= step)
      if (at(z).top >= height) return z;
    return nose;
  }
  for (float z = tail; z < 0.f; z += step)
    if (at(z).top >= height) return z;
  return tail;
}

}  // namespace content
