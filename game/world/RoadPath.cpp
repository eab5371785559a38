/*
 * Turns a distance along a road piece into position, heading and side directions. The constructor
 * sums the piece lengths, at walks the straights and arcs up to the asked distance and takes the
 * height from heightAt, and point moves sideways and up from that frame.
 */
#include "game/world/RoadPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace game {

using engine::Vec3;

RoadPath::RoadPath(std::vector<Piece> pieces, float rise)
    : pieces_(std::move(pieces)), rise_(rise) {
  for (const Piece& p : pieces_) length_ += p.length;
}

float RoadPath::totalTurn() const {
  float t = 0.f;
  for (const Piece& p : pieces_) t += p.turn;
  return t;
}

float RoadPath::heightAt(float s) const {
  if (length_ <= 0.f) return 0.f;
  const float u = std::clamp(s / length_, 0.f, 1.f);
  // A raised cosine: 0 at both ends, the full rise at u = 0.5, and no slope at either end.
  return rise_ * 0.5f * (1.f - std::cos(2.f * engine::Mathf::kPi * u));
}

RoadPath::Frame RoadPath::at(float sIn) const {
  const float s = std::clamp(sIn, 0.f, length_);
  // Walk the pieces in double precision: a piece's end is the next one's start.
  double x = 0.0, y = 0.0, heading = 0.0;  // heading in radians
  double left = s;
  for (const Piece& p : pieces_) {
    const double l = std::min<double>(left, p.length);
    if (l <= 0.0) break;
    // Curvature in radians per metre: 90 degrees over 100 m give about 0.0157.
    const double k = static_cast<double>(p.turn) * engine::Mathf::kDeg2Rad / p.length;
    if (std::fabs(k) < 1e-12) {
      x += std::cos(heading) * l;
      y += std::sin(heading) * l;
    } else {
      // The exact integral of the heading's cosine and sine along the arc; it divides by k, which
      // is why straights take the other branch.
      x += (std::sin(heading + k * l) - std::sin(heading)) / k;
      y += (std::cos(heading) - std::cos(heading + k * l)) / k;
      heading += k * l;
    }
    left -= l;
  }
  Frame f;
  f.heading = static_cast<float>(heading * engine::Mathf::kRad2Deg);
  f.forward =
      Vec3(static_cast<float>(std::cos(heading)), static_cast<float>(std::sin(heading)), 0.f);
  f.right = Vec3(-f.forward.y, f.forward.x, 0.f);
  f.position = Vec3(static_cast<float>(x), static_cast<float>(y), heightAt(s));
  // Beyond either end the road runs on straight and level.
  f.position += f.forward * (sIn - s);
  return f;
}

Vec3 RoadPath::point(float s, float offset, float lift) const {
  const Frame f = at(s);
  return f.position + f.right * offset + Vec3(0.f, 0.f, lift);
}

}  // namespace game
