/*
 * Builds the meshes of a roster car from its description and keeps them for later calls. A request
 * first passes the roster check; on the first request for a car, the description and a profile
 * sampled from it go through the body, cabin, lamp and detail steps, which append shapes to a
 * shared set of builders, one per finish. The wheel goes into two builders of its own. Body shapes
 * are in the car's frame, in metres; the wheel is built around its own centre. A builder's
 * placement stays in force until it is reset, so each helper that sets one must reset it before
 * the next shape.
 */
#include "content/cars/CarMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarProfile.h"
#include "content/cars/CarRoster.h"
#include "content/common/ShapeBuilder.h"
#include "engine/core/Mathf.h"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kGlassLift = 0.012f;  // metres the glass stands proud of its panel

Mat4 translate(const Vec3& p) {
  return glm::translate(Mat4(1.f), p);
}
Mat4 rotateX(float degrees) {
  return glm::rotate(Mat4(1.f), degrees * engine::Mathf::kDeg2Rad, Vec3(1.f, 0.f, 0.f));
}
Mat4 rotateY(float degrees) {
  return glm::rotate(Mat4(1.f), degrees * engine::Mathf::kDeg2Rad, Vec3(0.f, 1.f, 0.f));
}

// A round lens of radius r and depth d at p, facing +z (or -z when `back`).
void disc(ShapeBuilder& m, const Vec3& p, float r, float d, int sides, bool back = false) {
  // The lathe turns its outline round the x axis, so a quarter turn about y brings the front to
  // +z, or to -z for the back. The outline ends at x = 0 on the axis: the visible face lies
  // exactly at p, and the depth d reaches back into the body.
  m.setPlacement(translate(p) * rotateY(back ? 90.f : -90.f));
  m.lathe({{-d, r}, {0.f, r}, {0.f, 0.f}}, sides, false);
  m.resetPlacement();
}

// A cylinder along z from z0 to z1 (side pipes, exhausts).
void pipe(ShapeBuilder& m, float x, float y, float z0, float z1, float r, int sides) {
  m.setPlacement(translate({x, y, 0.5f * (z0 + z1)}) * rotateY(-90.f));
  // The outline is centred on x = 0, hence the half length; its first and last points have radius
  // 0, which closes both ends.
  const float h = 0.5f * (z1 - z0);
  m.lathe({{-h, 0.f}, {-h, r}, {h, r}, {h, 0.f}}, sides, true);
  m.resetPlacement();
}

// The points of the body's cross-section at z, once round: bottom centre, up the
// right flank, over the deck, down the left flank.
std::vector<Vec3> bodyRing(const CarProfile::Slice& s, float z, float roundness) {
  // Keeps the flank at least 2 cm high, so that the points along it do not fall together where the
  // deck comes down to the lower edge.
  const float h = std::max(s.top - s.bottom, 0.02f);
  const float w = s.halfWidth;
  const float r = roundness;
  // Right half only, from the lower edge to halfway across the deck. Roundness pulls the shoulder
  // in: at 0 the deck's edge is at 0.9 of the half width, at 1 it is at 0.7.
  const std::array<Vec2, 6> side = {{
      {w * (0.93f - 0.05f * r), s.bottom},
      {w, s.bottom + h * (0.22f + 0.05f * r)},
      {w * (1.f + 0.015f * r), s.bottom + h * 0.6f},
      {w * (0.985f - 0.06f * r), s.bottom + h * (0.86f + 0.05f * r)},
      {w * (0.9f - 0.2f * r), s.top},
      {w * 0.5f, s.top + 0.75f * (s.centreTop - s.top)},
  }};
  std::vector<Vec3> ring;
  // Bottom centre, six points, top centre and the six mirrored: 14 in every ring and in the same
  // order, so that the loft can join neighbouring rings point to point. A point added to the side
  // adds two here.
  ring.reserve(14);
  ring.emplace_back(0.f, s.bottom, z);
  for (const Vec2& p : side) ring.emplace_back(p.x, p.y, z);
  ring.emplace_back(0.f, s.centreTop, z);
  for (auto it = side.rbegin(); it != side.rend(); ++it) ring.emplace_back(-it->x, it->y, z);
  return ring;
}

// Where along the car the body is sliced: evenly, plus closely round each arch.
std::vector<float> bodyStations(const CarDescription& car, const CarProfile& profile) {
  std::vector<float> z;
  const float tail = car.size.tailZ(), nose = car.size.noseZ();
  // Rounded up, so the even spacing never exceeds 30 cm: a 4.5 m car gets 15 intervals and 16
  // stations.
  const int even = static_cast<int>(std::ceil(car.size.length / 0.3f));
  for (int i = 0; i <= even; ++i) z.push_back(tail + (nose - tail) * static_cast<float>(i) / even);
  const float a = profile.archRadius();
  for (float axle : {0.5f * car.size.wheelbase, -0.5f * car.size.wheelbase})
    for (float f : {-1.01f, -0.99f, -0.8f, -0.5f, 0.f, 0.5f, 0.8f, 0.99f, 1.01f})
      z.push_back(axle + f * a);
  for (const BodyStation& s : car.body) z.push_back(profile.zAt(s.along));
  // The thinning below compares each station only with the last one kept, so the list has to be in
  // order first.
  std::sort(z.begin(), z.end());
  std::vector<float> out;
  for (float v : z) {
    // Arch stations may lie beyond the ends of the car and are dropped; one that misses an end by
    // rounding is kept and clamped onto it. Of stations closer than 15 mm the rearmost stays,
    // which avoids sliver faces.
    if (v < tail - 1e-4f || v > nose + 1e-4f) continue;
    if (!out.empty() && v - out.back() < 0.015f) continue;
    out.push_back(std::clamp(v, tail, nose));
  }
  return out;
}

// The greenhouse outline: for a point between the cabin's rear and front ends,
// the deck point below and the pillar or roof point above.
struct CabinLine {
  // Both are references, so a CabinLine must not outlive the description and profile it was made
  // from.
  const CarDescription& car;
  const CarProfile& profile;
  float zRear, zRoofRear, zRoofFront, zFront;
  // The roof's side edge lies 4 cm below the car's full height, which is reached only at the ridge
  // on the centre line.
  float roofEdge() const { return car.size.height - 0.04f; }
  Vec3 deck(float z) const { return {profile.deckHalfWidth(z), profile.at(z).top, z}; }
  // Gives the right-hand side; callers mirror it for the left. Along the pillars the point runs
  // straight from the deck to the roof's edge: at zRear t is 0 and it equals the deck point, at
  // zRoofRear t is 1 and it has the roof's width and height. The front pillar works the same way
  // from zFront. The lower bound of 1 mm on the divisor covers an upright pillar, where both ends
  // share one z.
  Vec3 upper(float z) const {
    const float roofWidth = car.roofTaper * profile.deckHalfWidth(0.5f * (zRoofRear + zRoofFront));
    if (z <= zRoofRear) {
      const float t = (z - zRear) / std::max(zRoofRear - zRear, 1e-3f);
      const Vec3 d = deck(zRear);
      return {d.x + (roofWidth - d.x) * t, d.y + (roofEdge() - d.y) * t, z};
    }
    if (z >= zRoofFront) {
      const float t = (zFront - z) / std::max(zFront - zRoofFront, 1e-3f);
      const Vec3 d = deck(zFront);
      return {d.x + (roofWidth - d.x) * t, d.y + (roofEdge() - d.y) * t, z};
    }
    return {roofWidth, roofEdge(), z};
  }
};

Vec3 mirrorX(Vec3 p) {
  p.x = -p.x;
  return p;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}

// A pane of glass over the quad a-b-c-d (bottom left, bottom right, top right,
// top left), inset from its edges and lifted off it.
void pane(ShapeBuilder& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
          const Vec3& outward, float insetSide, float insetBottom, float insetTop) {
  // The insets are fractions of the edges, not metres: 0.05 on a bottom edge 1.4 m long takes 7 cm
  // off each end. The sides are moved in first, then the bottom and top along the shortened quad.
  const Vec3 a1 = lerp(a, b, insetSide), b1 = lerp(b, a, insetSide);
  const Vec3 d1 = lerp(d, c, insetSide), c1 = lerp(c, d, insetSide);
  const Vec3 p0 = lerp(a1, d1, insetBottom), p1 = lerp(b1, c1, insetBottom);
  const Vec3 p2 = lerp(c1, b1, insetTop), p3 = lerp(d1, a1, insetTop);
  // Normalised so that the lift is the same whatever the length of the direction passed in, which
  // must not be zero. Level with the panel, the glass would flicker against it.
  const Vec3 lift = glm::normalize(outward) * kGlassLift;
  m.quadFacing(p0 + lift, p1 + lift, p2 + lift, p3 + lift, outward);
}

// A window in a panel: the frame round it in `frame`, lined on the inside in
// `lining`, and the glass filling the opening, so that the cabin shows
// through it. Corners and insets as for pane().
void framedWindow(ShapeBuilder& frame, ShapeBuilder& lining, ShapeBuilder& glass, const Vec3& a,
                  const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward, float insetSide,
                  float insetBottom, float insetTop) {
  // The same opening as in pane(), but not lifted: the glass fills a hole here and has no panel
  // behind it.
  const Vec3 a1 = lerp(a, b, insetSide), b1 = lerp(b, a, insetSide);
  const Vec3 d1 = lerp(d, c, insetSide), c1 = lerp(c, d, insetSide);
  const Vec3 p0 = lerp(a1, d1, insetBottom), p1 = lerp(b1, c1, insetBottom);
  const Vec3 p2 = lerp(c1, b1, insetTop), p3 = lerp(d1, a1, insetTop);
  const std::array<std::array<Vec3, 4>, 4> sides = {
      {{a, b, p1, p0}, {b, c, p2, p1}, {c, d, p3, p2}, {d, a, p0, p3}}};
  // The four frame pieces share their inner corners with the glass, so no gap opens between them.
  // Each is added twice with opposite directions, because the outside and the lining are separate
  // meshes with their own finish.
  for (const auto& q : sides) {
    frame.quadFacing(q[0], q[1], q[2], q[3], outward);
    lining.quadFacing(q[0], q[1], q[2], q[3], -outward);
  }
  glass.quadFacing(p0, p1, p2, p3, outward);
}

// A closed panel of the greenhouse, painted outside and dark inside.
void lined(ShapeBuilder& outside, ShapeBuilder& lining, const Vec3& a, const Vec3& b, const Vec3& c,
           const Vec3& d, const Vec3& outward) {
  outside.quadFacing(a, b, c, d, outward);
  lining.quadFacing(a, b, c, d, -outward);
}

// One builder for each finish. The build steps only append to them, and each builder later becomes
// one mesh.
struct Parts {
  ShapeBuilder body, glass, trim, chrome, stripes, head, tail, under, cabin;
};

void buildBody(const CarDescription& car, const CarProfile& profile, Parts& p) {
  std::vector<std::vector<Vec3>> rings;
  for (float z : bodyStations(car, profile))
    rings.push_back(bodyRing(profile.at(z), z, car.roundness));
  // The rings are open at the first and last station; the caps close the tail and the nose.
  ShapeBuilder::LoftOptions o;
  o.smooth = car.smooth;
  o.capStart = true;
  o.capEnd = true;
  p.body.loft(rings, o);

  // The floor pan between the wheels, so that nothing shows through under the arches.
  const float inner = 0.5f * (car.size.track - car.size.wheelWidth) - 0.05f;
  // The pan reaches equally far to both sides of the origin, which lies midway between the axles,
  // so `front` also serves as the half length of the box.
  const float front = 0.5f * car.size.wheelbase + 0.3f, rear = -front;
  // The top of the pan stays 6 cm below the lowest deck along its length, so that it cannot poke
  // through a low bonnet, and never goes above 0.6 m. With the lowest deck at 0.62 m it ends at
  // 0.56 m: a box centred at 0.34 m with a half height of 0.22 m.
  float lowest = 0.6f;
  for (float z = rear; z <= front; z += 0.1f) lowest = std::min(lowest, profile.at(z).top - 0.06f);
  p.under.box({0.f, 0.5f * (0.12f + lowest), 0.f}, {inner, 0.5f * (lowest - 0.12f), front});
}

void buildCabin(const CarDescription& car, const CarProfile& profile, Parts& p) {
  // Filled by position: the values must follow the order of CabinLine's members.
  const CabinLine line{car,
                       profile,
                       profile.zAt(car.cabinRear),
                       profile.zAt(car.roofRear),
                       profile.zAt(car.roofFront),
                       profile.zAt(car.cabinFront)};
  const float zr = line.zRear, zf = line.zFront;

  // An open car is finished within this branch and returns early, so the louvres, roof scoop and
  // mirrors further down are never added to it.
  if (car.roof == RoofStyle::Open) {
    // A raked windscreen in a thin frame, a dark cockpit and a roll hoop.
    const Vec3 base = line.deck(zf);
    const float w = base.x * 0.95f, h = 0.24f;
    const Vec3 a(-w, base.y, zf), b(w, base.y, zf), c(w * 0.95f, base.y + h, zf - 0.16f),
        d(-w * 0.95f, base.y + h, zf - 0.16f);
    // The trim quad covers the whole windscreen and the smaller pane lies just in front of it,
    // which leaves a border as the frame.
    p.trim.quadFacing(a, b, c, d, {0.f, 0.5f, 1.f});
    pane(p.glass, a, b, c, d, {0.f, 0.5f, 1.f}, 0.04f, 0.08f, 0.08f);
    const float zs = line.zRoofRear + 0.1f, ys = profile.at(zs).top;
    for (float x : {-0.36f, 0.36f}) {
      p.trim.box({x, ys + 0.03f, 0.5f * (zs + zf) - 0.1f}, {0.2f, 0.03f, 0.3f});  // cushion
      p.trim.box({x, ys + 0.17f, zs + 0.06f}, {0.19f, 0.16f, 0.05f});             // backrest
      p.body.box({x, ys + 0.04f, zs - 0.18f}, {0.17f, 0.07f, 0.22f});             // fairing
    }
    ShapeBuilder& hoop = car.chromeBumpers ? p.chrome : p.trim;
    const float top = ys + 0.4f;
    for (float x : {-0.55f, 0.55f})
      hoop.box({x, 0.5f * (ys + top), zs - 0.06f}, {0.025f, 0.5f * (top - ys), 0.025f});
    // The half length of 0.575 is the posts' offset of 0.55 plus their half width of 0.025, so the
    // bar ends flush with their outer faces.
    hoop.box({0.f, top, zs - 0.06f}, {0.575f, 0.025f, 0.025f});
    return;
  }

  // A canopy puts the whole shell into the glass mesh and gets no lining; the other closed roofs
  // put it into the painted body.
  ShapeBuilder& shell = car.roof == RoofStyle::Canopy ? p.glass : p.body;
  // Sides: strips between the deck line and the pillar-and-roof line.
  constexpr int kSteps = 10;
  std::vector<float> zs;
  for (int i = 0; i <= kSteps; ++i) zs.push_back(zr + (zf - zr) * static_cast<float>(i) / kSteps);
  for (int side : {1, -1}) {
    const Vec3 out(static_cast<float>(side), 0.25f, 0.f);
    for (int i = 0; i < kSteps; ++i) {
      // Deck and pillar line meet at both ends of the cabin, so the first and last strips narrow
      // to triangles there. Mirroring for the left side reverses the winding, which is why the
      // facing is given by `out` and not by the corner order.
      Vec3 a = line.deck(zs[i]), b = line.deck(zs[i + 1]), c = line.upper(zs[i + 1]),
           d = line.upper(zs[i]);
      if (side < 0) a = mirrorX(a), b = mirrorX(b), c = mirrorX(c), d = mirrorX(d);
      // Side glass over the middle of the strip, following the pillars; the
      // door top below it and the roof rail above it stay painted.
      const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
      if (car.roof == RoofStyle::Canopy) {
        shell.quadFacing(a, b, c, d, out);
      } else if (t0 >= 0.1f && t1 <= 0.92f) {
        // With ten strips, numbers 1 to 8 are glazed, and 0 and 9 stay solid as the feet of the
        // pillars. The glass takes the strip from 16% to 90% of its height, with painted pieces
        // sharing its edges below and above.
        const Vec3 a1 = lerp(a, d, 0.16f), b1 = lerp(b, c, 0.16f);
        const Vec3 d1 = lerp(a, d, 0.9f), c1 = lerp(b, c, 0.9f);
        lined(shell, p.cabin, a, b, b1, a1, out);
        lined(shell, p.cabin, d1, c1, c, d, out);
        p.glass.quadFacing(a1, b1, c1, d1, out);
      } else {
        lined(shell, p.cabin, a, b, c, d, out);
      }
    }
  }

  // The right-hand corners of the greenhouse: front and rear on the deck, then front and rear at
  // the roof's edge. The left ones are their mirror images.
  const Vec3 fr = line.deck(zf), rr = line.deck(zr);
  const Vec3 tfr = line.upper(line.zRoofFront), trr = line.upper(line.zRoofRear);
  const float ridge = car.size.height;
  const Vec3 ridgeFront(0.f, ridge, line.zRoofFront), ridgeRear(0.f, ridge, line.zRoofRear);

  // Windscreen and rear window.
  const Vec3 wsOut(0.f, 0.6f, 1.f), rwOut(0.f, 0.6f, -1.f);
  if (car.roof == RoofStyle::Canopy) {
    shell.quadFacing(mirrorX(fr), fr, tfr, mirrorX(tfr), wsOut);
    shell.quadFacing(rr, mirrorX(rr), mirrorX(trr), trr, rwOut);
  } else {
    framedWindow(shell, p.cabin, p.glass, mirrorX(fr), fr, tfr, mirrorX(tfr), wsOut, 0.05f, 0.04f,
                 0.06f);
    framedWindow(shell, p.cabin, p.glass, rr, mirrorX(rr), mirrorX(trr), trr, rwOut, 0.07f, 0.08f,
                 0.08f);
  }
  // Small gables that close the 4 cm between the top edge of the glass and the ridge. A triangle
  // takes no direction, so the order of its corners decides its side: the rear one runs the other
  // way round, and the lining below swaps two corners to face inward.
  shell.triangle(mirrorX(tfr), tfr, ridgeFront);
  shell.triangle(trr, mirrorX(trr), ridgeRear);
  if (car.roof != RoofStyle::Canopy) {
    p.cabin.triangle(tfr, mirrorX(tfr), ridgeFront);
    p.cabin.triangle(mirrorX(trr), trr, ridgeRear);
  }

  // Roof: two panels meeting at the ridge; a targa's is black with a bar behind.
  ShapeBuilder& roof = car.roof == RoofStyle::Targa ? p.trim : shell;
  roof.quadFacing(mirrorX(trr), mirrorX(tfr), ridgeFront, ridgeRear, {-0.3f, 1.f, 0.f});
  roof.quadFacing(ridgeRear, ridgeFront, tfr, trr, {0.3f, 1.f, 0.f});
  if (car.roof != RoofStyle::Canopy) {
    // The same two roof panels again with their directions negated, as the ceiling seen from
    // inside.
    p.cabin.quadFacing(mirrorX(trr), mirrorX(tfr), ridgeFront, ridgeRear, {0.3f, -1.f, 0.f});
    p.cabin.quadFacing(ridgeRear, ridgeFront, tfr, trr, {-0.3f, -1.f, 0.f});
  }

  // The cabin floor, dark, just over the crown of the deck: through the glass
  // it reads as the inside of the car rather than as paint.
  const auto floorAt = [&](float z) {
    // Takes the higher of the deck's edge and its centre, so the flat floor clears the deck even
    // where the crown is negative; the extra centimetre keeps the two surfaces apart.
    return Vec3(line.deck(z).x, std::max(profile.at(z).top, profile.at(z).centreTop) + 0.01f, z);
  };
  for (int i = 0; i < kSteps; ++i) {
    const Vec3 r0 = floorAt(zs[i]), r1 = floorAt(zs[i + 1]);
    p.cabin.quadFacing(mirrorX(r0), r0, r1, mirrorX(r1), {0.f, 1.f, 0.f});
  }
  if (car.roof == RoofStyle::Targa) {
    const float zb = line.zRoofRear + 0.02f;
    p.body.box({0.f, ridge - 0.02f, zb}, {trr.x + 0.02f, 0.035f, 0.09f});
  }

  if (car.louvres) {
    // Slats across the rear glass.
    for (int k = 1; k <= 5; ++k) {
      // Dividing by 6 for five slats spaces them evenly and leaves the same gap at the bottom and
      // top of the window.
      const float t = static_cast<float>(k) / 6.f;
      const Vec3 l = lerp(mirrorX(rr), mirrorX(trr), t), r = lerp(rr, trr, t);
      // Each slat is 3.5 cm deep along the slope of the glass and stands off it, up by 3 cm and
      // back by 1 cm.
      const Vec3 up = glm::normalize(trr - rr) * 0.035f, lift(0.f, 0.03f, -0.01f);
      p.trim.quadFacing(l + lift, r + lift, r + lift + up, l + lift + up, rwOut);
    }
  }
  if (car.roofScoop) {
    p.body.box({0.f, ridge + 0.04f, 0.5f * (line.zRoofRear + line.zRoofFront)},
               {0.14f, 0.05f, 0.22f});
    p.trim.box({0.f, ridge + 0.04f, 0.5f * (line.zRoofRear + line.zRoofFront) + 0.22f},
               {0.11f, 0.035f, 0.01f});
  }
  // Mirrors at the foot of the windscreen.
  for (float side : {1.f, -1.f}) {
    // The housing begins 3.5 cm outside the deck's edge; the arm below runs from 1 cm inside that
    // edge to 5 cm outside, so it bridges the gap and overlaps both.
    p.trim.box({side * (fr.x + 0.1f), fr.y + 0.12f, zf - 0.12f}, {0.065f, 0.045f, 0.07f});
    p.trim.box({side * (fr.x + 0.02f), fr.y + 0.07f, zf - 0.12f}, {0.03f, 0.015f, 0.025f});
  }
}

void buildLamps(const CarDescription& car, const CarProfile& profile, Parts& p) {
  const float nose = car.size.noseZ(), tailZ = car.size.tailZ();
  // Head lamps sit where the nose reaches their height; on a sloping nose that is
  // up on the wings.
  const float hy = car.headLampHeight;
  // Never ahead of the nose, apart from the centimetre that lifts the lamps off the paint. The
  // lamps' sideways places are fractions of the half width found at this z, so they move inward on
  // a narrowing nose.
  const float hz = std::min(profile.faceAt(hy, true), nose) + 0.01f;
  const float hw = profile.at(hz).halfWidth;
  switch (car.headLamps) {
    case HeadLampStyle::Strip:
      for (float s : {1.f, -1.f}) {
        // Wherever a lamp has a trim piece, that piece is larger and its face lies slightly behind
        // the lens, so it shows as a dark surround. Changing one depth without the other can hide
        // the lens.
        p.head.box({s * hw * 0.62f, hy, hz}, {hw * 0.26f, 0.025f, 0.03f});
        p.trim.box({s * hw * 0.62f, hy, hz - 0.01f}, {hw * 0.3f, 0.05f, 0.03f});
      }
      break;
    case HeadLampStyle::PopUp: {
      // Pop-up lamps stand on the deck 42 cm behind the nose, whatever the lamp height says. The
      // housing sinks 1 cm into the deck, and the lens sits on its front face, 12 cm ahead of its
      // centre.
      const float z = nose - 0.42f;
      const float top = profile.at(z).top;
      for (float s : {1.f, -1.f}) {
        p.body.box({s * hw * 0.6f, top + 0.06f, z}, {0.2f, 0.07f, 0.12f});
        p.head.box({s * hw * 0.6f, top + 0.07f, z + 0.12f}, {0.17f, 0.045f, 0.012f});
      }
      break;
    }
    case HeadLampStyle::RoundPair:
      for (float s : {1.f, -1.f})
        for (float f : {0.42f, 0.72f}) {
          p.trim.box({s * hw * f, hy, hz - 0.02f}, {0.1f, 0.1f, 0.03f});
          disc(p.head, {s * hw * f, hy, hz + 0.02f}, 0.075f, 0.02f, 14);
        }
      break;
    case HeadLampStyle::Round:
      for (float s : {1.f, -1.f}) {
        disc(p.trim, {s * hw * 0.64f, hy, hz}, 0.13f, 0.03f, 16);
        disc(p.head, {s * hw * 0.64f, hy, hz + 0.025f}, 0.105f, 0.02f, 16);
      }
      break;
    case HeadLampStyle::Rectangle:
      for (float s : {1.f, -1.f}) {
        p.trim.box({s * hw * 0.62f, hy, hz - 0.01f}, {hw * 0.24f, 0.075f, 0.03f});
        p.head.box({s * hw * 0.62f, hy, hz + 0.01f}, {hw * 0.2f, 0.055f, 0.02f});
      }
      break;
  }
  // A grille between the lamps on blunt noses.
  const CarProfile::Slice front = profile.at(nose);
  // Only a nose more than 30 cm high gets a grille, which takes 40% of that height: 16 cm on a
  // nose of 40 cm.
  if (front.top - front.bottom > 0.3f)
    p.trim.box({0.f, 0.5f * (front.top + front.bottom) + 0.02f, nose - 0.005f},
               {front.halfWidth * 0.4f, 0.4f * (front.top - front.bottom) * 0.5f, 0.02f});
  if (car.rallyLights)
    for (float x : {-0.6f, -0.22f, 0.22f, 0.6f}) {
      disc(p.trim, {x, front.bottom + 0.2f, nose + 0.03f}, 0.1f, 0.04f, 14);
      disc(p.head, {x, front.bottom + 0.2f, nose + 0.06f}, 0.08f, 0.02f, 14);
    }

  const float ty = car.tailLampHeight;
  // The counterpart of the head lamps for the rear: outward is -z here, so the limit is a maximum
  // and the centimetre is subtracted. Trim accordingly gets a slightly larger z than its lens.
  const float tz = std::max(profile.faceAt(ty, false), tailZ) - 0.01f;
  const float tw = profile.at(tz).halfWidth;
  switch (car.tailLamps) {
    case TailLampStyle::Bar:
      p.trim.box({0.f, ty, tz + 0.01f}, {tw * 0.92f, 0.07f, 0.02f});
      p.tail.box({0.f, ty, tz}, {tw * 0.88f, 0.045f, 0.015f});
      break;
    case TailLampStyle::RoundPair:
      for (float s : {1.f, -1.f})
        for (float f : {0.45f, 0.75f}) {
          disc(p.trim, {s * tw * f, ty, tz + 0.015f}, 0.09f, 0.02f, 12, true);
          disc(p.tail, {s * tw * f, ty, tz - 0.005f}, 0.075f, 0.02f, 12, true);
        }
      break;
    case TailLampStyle::Blocks:
      for (float s : {1.f, -1.f}) p.tail.box({s * tw * 0.68f, ty, tz}, {tw * 0.22f, 0.08f, 0.02f});
      break;
    case TailLampStyle::Slim:
      for (float s : {1.f, -1.f}) p.tail.box({s * tw * 0.6f, ty, tz}, {tw * 0.34f, 0.025f, 0.02f});
      break;
  }
}

void buildDetails(const CarDescription& car, const CarProfile& profile, Parts& p) {
  const float nose = car.size.noseZ(), tail = car.size.tailZ();
  const float a = profile.archRadius();
  ShapeBuilder& bumpers = car.chromeBumpers ? p.chrome : p.trim;
  const CarProfile::Slice f = profile.at(nose), r = profile.at(tail);
  bumpers.box({0.f, f.bottom + 0.07f, nose - 0.02f}, {f.halfWidth * 0.92f, 0.06f, 0.05f});
  bumpers.box({0.f, r.bottom + 0.07f, tail + 0.02f}, {r.halfWidth * 0.92f, 0.06f, 0.05f});
  // The exhausts stick out 5 cm behind the tail and run 15 cm into the body, which hides their
  // inner ends.
  for (float x : {-0.35f, 0.35f})
    pipe(p.chrome, x, r.bottom + 0.02f, tail - 0.05f, tail + 0.15f, 0.04f, 8);

  if (car.hoodScoop) {
    // 35% of the way from the windscreen's foot to the nose: with the foot at 0.9 m and the nose
    // at 2.25 m, about 1.37 m. The trim piece sits on the front face of the scoop as its mouth.
    const float z = profile.zAt(car.cabinFront) + 0.35f * (nose - profile.zAt(car.cabinFront));
    const float y = profile.at(z).centreTop;
    p.body.box({0.f, y + 0.03f, z}, {0.22f, 0.06f, 0.3f});
    p.trim.box({0.f, y + 0.05f, z + 0.3f}, {0.18f, 0.035f, 0.01f});
  }
  if (car.sideStrakes) {
    // Measured from the front edge of the rear arch, so the strakes begin about 7 cm ahead of it.
    // The four lie at 30, 38, 46 and 54% of the flank's height.
    const float z0 = -0.5f * car.size.wheelbase + a + 0.08f;
    for (int k = 0; k < 4; ++k) {
      const float z = z0 + 0.35f;
      const CarProfile::Slice s = profile.at(z);
      const float h = s.top - s.bottom;
      const float y = s.bottom + h * (0.3f + 0.08f * static_cast<float>(k));
      for (float side : {1.f, -1.f})
        p.trim.box({side * (s.halfWidth + 0.004f), y, z}, {0.012f, 0.014f, 0.36f});
    }
  }
  if (car.sidePipes)
    for (float side : {1.f, -1.f}) {
      const float x = side * (0.5f * car.size.width + 0.02f);
      pipe(p.chrome, x, 0.26f, -0.5f * car.size.wheelbase + a, 0.5f * car.size.wheelbase - a,
           0.045f, 10);
    }
  if (car.flares)
    for (float axle : {0.5f * car.size.wheelbase, -0.5f * car.size.wheelbase})
      for (float side : {1.f, -1.f}) {
        // From 12 cm above the wheel's centre to 4 cm more than the arch's radius above it: with a
        // wheel of 0.33 m and an arch of 0.4 m, from 0.45 m to 0.77 m.
        const float y0 = car.size.wheelRadius + 0.12f, y1 = car.size.wheelRadius + a + 0.04f;
        p.trim.box({side * (profile.at(axle).halfWidth + 0.03f), 0.5f * (y0 + y1), axle},
                   {0.045f, 0.5f * (y1 - y0), a * 0.95f});
      }

  // Rear aero.
  const float deck = r.top;
  switch (car.wing) {
    case WingStyle::None:
      break;
    case WingStyle::Lip:
      p.body.box({0.f, deck + 0.025f, tail + 0.1f}, {r.halfWidth * 0.82f, 0.03f, 0.09f});
      break;
    case WingStyle::Ducktail:
      // The box is made at the origin so that it tilts about its own centre before it is moved
      // into place. Without the reset, later body parts would be tilted and shifted too.
      p.body.setPlacement(translate({0.f, deck + 0.05f, tail + 0.2f}) * rotateX(-12.f));
      p.body.box({0.f, 0.f, 0.f}, {r.halfWidth * 0.85f, 0.05f, 0.2f});
      p.body.resetPlacement();
      break;
    case WingStyle::Wing:
    case WingStyle::BigWing: {
      const bool big = car.wing == WingStyle::BigWing;
      const float z = tail + 0.25f;
      const float base = profile.at(z).top;
      // A big wing stands level with the roof, never above it.
      const float y = big ? car.size.height - 0.12f : base + 0.22f;
      const float span = profile.at(z).halfWidth * (big ? 0.98f : 0.9f);
      p.body.setPlacement(translate({0.f, y, z}) * rotateX(-6.f));
      p.body.box({0.f, 0.f, 0.f}, {span, 0.022f, big ? 0.24f : 0.18f});
      p.body.resetPlacement();
      // The struts fill exactly the space between deck and wing: a small wing 22 cm up gets a half
      // height of 11 cm, centred 11 cm above the deck.
      for (float x : {-0.5f, 0.5f})
        p.trim.box({x * span * 1.1f, 0.5f * (base + y), z}, {0.02f, 0.5f * (y - base), 0.07f});
      if (big)
        for (float s : {1.f, -1.f}) p.body.box({s * span, y + 0.04f, z}, {0.015f, 0.1f, 0.26f});
      break;
    }
  }

  if (car.stripes) {
    // Twin stripes over the bonnet, the roof and the boot.
    const float cabinRear = profile.zAt(car.cabinRear), cabinFront = profile.zAt(car.cabinFront);
    const float roofRear = profile.zAt(car.roofRear), roofFront = profile.zAt(car.roofFront);
    // Lays both stripes from z0 to z1 in eight pieces, asking `height` at all four corners so that
    // they follow the slope. They cover x from 0.09 to 0.27 and from -0.27 to -0.09, leaving 18 cm
    // between them.
    auto run = [&](float z0, float z1, auto height) {
      constexpr int kSteps = 8;
      for (float x0 : {0.09f, -0.27f}) {
        const float x1 = x0 + 0.18f;
        for (int i = 0; i < kSteps; ++i) {
          const float za = z0 + (z1 - z0) * static_cast<float>(i) / kSteps;
          const float zb = z0 + (z1 - z0) * static_cast<float>(i + 1) / kSteps;
          p.stripes.quadFacing({x0, height(za, x0), za}, {x1, height(za, x1), za},
                               {x1, height(zb, x1), zb}, {x0, height(zb, x0), zb}, {0.f, 1.f, 0.f});
        }
      }
    };
    auto deckHeight = [&](float z, float x) {
      const CarProfile::Slice s = profile.at(z);
      // Falls evenly from the crown to the side, losing half the crown at half the half width,
      // then adds 8 mm. With a centre of 0.80 m, an edge of 0.76 m and a half width of 0.9 m, x =
      // 0.09 gives 0.796 m, raised to 0.804 m.
      return s.centreTop - 0.5f * (s.centreTop - s.top) * std::fabs(x) / (0.5f * s.halfWidth) +
             0.008f;
    };
    // The roof is level along the car, so z is ignored; the parameter is there because run()
    // passes one. The 4 cm fall from ridge to edge must match CabinLine::roofEdge().
    auto roofHeight = [&](float, float x) {
      return car.size.height -
             0.04f * std::fabs(x) / std::max(profile.deckHalfWidth(0.f) * car.roofTaper, 0.3f) +
             0.008f;
    };
    run(cabinFront, nose - 0.02f, deckHeight);
    run(tail + 0.02f, cabinRear, deckHeight);
    // Only a hard roof is painted: a targa's is black trim, a canopy's is glass and an open car
    // has none.
    if (car.roof == RoofStyle::Hard) run(roofRear, roofFront, roofHeight);
  }
}

// Tyre and rim of one wheel, its outer face toward +x.
void buildWheel(const CarDescription& car, ShapeBuilder& tyre, ShapeBuilder& rim) {
  // Built round the wheel's own centre with the axle along x. The tyre reaches inward to 68% of
  // the wheel's radius, where the rim begins.
  const float w = 0.5f * car.size.wheelWidth, R = car.size.wheelRadius, rr = R * 0.68f;
  tyre.lathe({{-w, rr}, {-w, R - 0.05f}, {-w + 0.04f, R}, {w - 0.04f, R}, {w, R - 0.05f}, {w, rr}},
             20, true);
  // The dark well behind the spokes.
  tyre.lathe({{w - 0.07f, rr}, {w - 0.07f, 0.f}}, 20, false);
  // The rim's lip and hub.
  rim.lathe({{w - 0.01f, rr + 0.01f}, {w - 0.01f, rr - 0.025f}, {w - 0.06f, rr - 0.045f}}, 20,
            false);
  rim.lathe({{w - 0.07f, 0.075f}, {w - 0.02f, 0.075f}, {w - 0.01f, 0.04f}, {w - 0.01f, 0.f}}, 10,
            false);
  // The spokes start 5 mm inside the hub's radius and end within the slope of the rim's lip, so no
  // gap shows at either end.
  const float inner = 0.07f, outer = rr - 0.035f;
  if (car.rimSpokes <= 0) {
    // A dished disc with round holes.
    rim.lathe({{w - 0.045f, outer}, {w - 0.045f, 0.07f}}, 20, false);
    // The holes are the dark well showing through: tyre-coloured discs on the dish.
    for (int k = 0; k < 6; ++k) {
      // The hole is first moved out to 60% of the rim's radius and then turned about the axle,
      // which spreads the six evenly. The discs lie 5 mm in front of the dish so that they stay
      // visible.
      tyre.setPlacement(rotateX(60.f * static_cast<float>(k)) * translate({0.f, 0.6f * rr, 0.f}));
      tyre.lathe({{w - 0.04f, 0.045f}, {w - 0.04f, 0.f}}, 10, false);
    }
    tyre.resetPlacement();
  } else {
    const int n = car.rimSpokes;
    // This is half a spoke's width, as boxes take half sizes. In the middle range it shrinks with
    // the count: 5 spokes give 0.052, 10 give 0.036.
    const float width = n >= 12 ? 0.012f : n <= 4 ? 0.07f : 0.16f / static_cast<float>(n) + 0.02f;
    for (int k = 0; k < n; ++k) {
      rim.setPlacement(rotateX(360.f * static_cast<float>(k) / static_cast<float>(n)));
      rim.box({w - 0.035f, 0.5f * (inner + outer), 0.f}, {0.018f, 0.5f * (outer - inner), width});
    }
    rim.resetPlacement();
  }
}

CarMeshes buildCarMeshes(int carNumber) {
  const CarDescription& car = carDescription(carNumber);
  const CarProfile profile(car);
  Parts p;
  buildBody(car, profile, p);
  buildCabin(car, profile, p);
  buildLamps(car, profile, p);
  buildDetails(car, profile, p);
  ShapeBuilder tyre, rim;
  buildWheel(car, tyre, rim);

  const std::string prefix = "Car" + std::to_string(carNumber);
  auto make = [&](const ShapeBuilder& b, const char* part) {
    // A part without any shapes becomes a null mesh, such as the stripes of a plain car or the
    // cabin lining of an open one, so users of CarMeshes must check before drawing.
    return b.empty() ? engine::MeshPtr{} : b.build(prefix + part);
  };
  CarMeshes m;
  m.body = make(p.body, "Body");
  m.glass = make(p.glass, "Glass");
  m.trim = make(p.trim, "Trim");
  m.chrome = make(p.chrome, "Chrome");
  m.stripes = make(p.stripes, "Stripes");
  m.headLights = make(p.head, "HeadLights");
  m.tailLights = make(p.tail, "TailLights");
  m.underbody = make(p.under, "Underbody");
  m.cabin = make(p.cabin, "Cabin");
  m.tyre = make(tyre, "Tyre");
  m.rim = make(rim, "Rim");
  return m;
}

}  // namespace

const CarMeshes& carMeshes(int carNumber) {
  static std::array<CarMeshes, kRosterCarCount> cache;
  static std::array<bool, kRosterCarCount> built{};
  // Has to come before the arrays are touched, since their indexing checks no bounds.
  carDescription(carNumber);  // throws outside the roster
  if (!built[carNumber]) {
    cache[carNumber] = buildCarMeshes(carNumber);
    // Set only after the build has succeeded, so a build that throws is tried again on the next
    // call. The cache is static and entries are not rebuilt, so the returned reference stays
    // valid.
    built[carNumber] = true;
  }
  return cache[carNumber];
}

}  // namespace content
