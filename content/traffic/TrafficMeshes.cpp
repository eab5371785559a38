/*
 * Builds the box-and-quad meshes of each traffic kind from its measurements, once, and keeps them
 * for all cars of that kind. trafficMeshes is the way in: on the first request for a kind,
 * buildMeshes fills a Parts through buildShape and buildWheel, and later requests return the
 * stored result. Shapes are laid out with x across, y up from the ground and z forward, in metres,
 * and the helpers add to builders that their caller passes in.
 */
#include "content/traffic/TrafficMeshes.h"

#include <algorithm>
#include <map>
#include <string>

#include "content/common/ShapeBuilder.h"
#include "content/traffic/TrafficKinds.h"

namespace content {

using engine::Vec3;

namespace {

struct Parts {
  ShapeBuilder body, cargo, glass, trim, head, tail, brake, sign, reflectors, tyre, rim;
};

// A box from corner lo to corner hi.
void block(ShapeBuilder& b, const Vec3& lo, const Vec3& hi) {
  // Corners go in as a centre and half extents: x from -1 to 3 becomes centre 1, half extent 2.
  // Swapped corners would give a negative extent, hence the sorting in span and the side tests
  // elsewhere.
  b.box(0.5f * (lo + hi), 0.5f * (hi - lo));
}

// A box between two x values given in either order.
void span(ShapeBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1) {
  // Mirroring by a side sign of -1 reverses the order: 0.88 and 0.52 turn into -0.88 and -0.52.
  block(b, {std::min(x0, x1), y0, z0}, {std::max(x0, x1), y1, z1});
}

// A car-sized body: a lower body to the belt line and a glass house with a roof
// from `cabinRear` to `cabinFront` (metres along z), the boot and bonnet below.
void carBody(const TrafficKind& k, Parts& p, float belt, float cabinRear, float cabinFront,
             float roofRear, float roofFront) {
  const float hw = 0.5f * k.width, tail = k.tailZ(), nose = k.noseZ();
  const float sill = k.wheelRadius * 0.75f;
  // The shell stops 12 cm short of each end and the bumpers are 14 cm deep, so they overlap it by
  // 2 cm and no gap shows.
  block(p.body, {-hw, sill, tail + 0.12f}, {hw, belt, nose - 0.12f});
  // Bumpers wrap the ends.
  block(p.trim, {-hw + 0.02f, sill - 0.05f, tail}, {hw - 0.02f, sill + 0.32f, tail + 0.14f});
  block(p.trim, {-hw + 0.02f, sill - 0.05f, nose - 0.14f}, {hw - 0.02f, sill + 0.3f, nose});
  // The greenhouse, a little narrower than the body, sloping screens.
  const float gw = hw - 0.1f, top = k.height - 0.05f;
  // Points a to d run round the glass at the belt line, e to h above them at the roof; the roof
  // corners sit 10 cm further in, which tilts the side windows.
  const Vec3 a(-gw, belt, cabinRear), b(gw, belt, cabinRear), c(gw, belt, cabinFront),
      d(-gw, belt, cabinFront);
  const Vec3 e(-gw + 0.1f, top, roofRear), f(gw - 0.1f, top, roofRear),
      g(gw - 0.1f, top, roofFront), h(-gw + 0.1f, top, roofFront);
  p.glass.quadFacing(a, b, f, e, {0, 0.3f, -1});  // rear window
  p.glass.quadFacing(d, c, g, h, {0, 0.3f, 1});   // windscreen
  p.glass.quadFacing(b, c, g, f, {1, 0.1f, 0});
  p.glass.quadFacing(a, d, h, e, {-1, 0.1f, 0});
  block(p.body, {-gw + 0.08f, top, roofRear - 0.02f}, {gw - 0.08f, k.height, roofFront + 0.02f});
  // Lamps: tail lamps at the corners, brake lamps inside them and one high up.
  const float lamp = belt - 0.14f;
  // The rear lamps start 5 or 6 cm behind the shell's rear face, so they stay visible, and tail
  // and brake lamps meet edge to edge.
  for (float s : {-1.f, 1.f}) {
    span(p.tail, s * (hw - 0.02f), s * (hw - 0.38f), lamp - 0.08f, lamp + 0.08f, tail + 0.06f,
         tail + 0.14f);
    span(p.brake, s * (hw - 0.38f), s * (hw - 0.6f), lamp - 0.07f, lamp + 0.07f, tail + 0.07f,
         tail + 0.14f);
    span(p.head, s * (hw - 0.04f), s * (hw - 0.42f), sill + 0.38f, sill + 0.52f, nose - 0.16f,
         nose - 0.06f);
  }
  block(p.brake, {-0.3f, top - 0.08f, roofRear - 0.05f}, {0.3f, top - 0.02f, roofRear + 0.01f});
}

// A tall box body from z0 to z1 (a van's load box, a bus, a trailer).
void tallBox(ShapeBuilder& b, float hw, float bottom, float top, float z0, float z1) {
  block(b, {-hw, bottom, z0}, {hw, top, z1});
}

// Rear lamps of a tall vehicle: low on the corners, a brake lamp beside each.
void tallRear(const TrafficKind& k, Parts& p, float y) {
  const float hw = 0.5f * k.width, tail = k.tailZ();
  for (float s : {-1.f, 1.f}) {
    const float out = s * (hw - 0.05f), in = s * (hw - 0.4f), mid = s * (hw - 0.7f);
    block(p.tail, {std::min(out, in), y - 0.1f, tail - 0.05f}, {std::max(out, in), y + 0.1f, tail});
    block(p.brake, {std::min(in, mid), y - 0.1f, tail - 0.05f},
          {std::max(in, mid), y + 0.1f, tail});
  }
}

// cabBack is a position along z, while roof and screenBottom are heights. The windscreen stands 2
// cm proud of the cab's front and the side windows 1 cm proud of its flanks, so that glass and
// paint do not share a plane.
void cabFront(const TrafficKind& k, Parts& p, float cabBack, float roof, float screenBottom) {
  const float hw = 0.5f * k.width, nose = k.noseZ(), sill = k.wheelRadius * 0.8f;
  tallBox(p.body, hw, sill, roof, cabBack, nose - 0.1f);
  block(p.glass, {-hw + 0.1f, screenBottom, nose - 0.12f}, {hw - 0.1f, roof - 0.15f, nose - 0.08f});
  for (float s : {-1.f, 1.f}) {
    block(p.glass, {s > 0 ? hw - 0.01f : -hw - 0.01f, screenBottom, cabBack + 0.3f},
          {s > 0 ? hw + 0.01f : -hw + 0.01f, roof - 0.2f, nose - 0.3f});
    block(p.head, {s > 0 ? hw - 0.45f : -hw + 0.05f, sill + 0.25f, nose - 0.12f},
          {s > 0 ? hw - 0.05f : -hw + 0.45f, sill + 0.42f, nose - 0.06f});
  }
  block(p.trim, {-hw + 0.05f, sill - 0.05f, nose - 0.2f}, {hw - 0.05f, sill + 0.22f, nose});
}

void buildShape(const TrafficKind& k, Parts& p) {
  const float L = k.length, tail = k.tailZ(), nose = k.noseZ(), hw = 0.5f * k.width;
  // Fraction 0 is the tail and 1 the nose, so a 4.5 metre car's at(0.27) lies 1.215 metres from
  // its tail, and one set of fractions fits any length.
  auto at = [&](float fraction) { return tail + fraction * L; };
  switch (k.shape) {
    case TrafficShape::Saloon:
    case TrafficShape::Taxi:
      carBody(k, p, 0.95f, at(0.27f), at(0.68f), at(0.35f), at(0.58f));
      if (k.shape == TrafficShape::Taxi)
        block(p.sign, {-0.35f, k.height, at(0.42f)}, {0.35f, k.height + 0.22f, at(0.52f)});
      break;
    case TrafficShape::Hatchback:
      carBody(k, p, 0.92f, at(0.03f), at(0.64f), at(0.1f), at(0.52f));
      break;
    case TrafficShape::Estate:
      carBody(k, p, 0.95f, at(0.03f), at(0.66f), at(0.05f), at(0.56f));
      break;
    case TrafficShape::Minivan:
      carBody(k, p, 1.0f, at(0.02f), at(0.8f), at(0.04f), at(0.62f));
      break;
    case TrafficShape::Pickup: {
      // A cab up front and an open bed behind it.
      carBody(k, p, 1.05f, at(0.44f), at(0.72f), at(0.47f), at(0.62f));
      const float bed = 1.05f, wall = 0.08f;
      // The walls rise from the belt height passed to carBody, since the lower body already fills
      // the space beneath, and stop just behind the cab's glass at 0.44.
      block(p.body, {-hw, bed, tail + 0.12f}, {-hw + wall, bed + 0.38f, at(0.43f)});
      block(p.body, {hw - wall, bed, tail + 0.12f}, {hw, bed + 0.38f, at(0.43f)});
      block(p.body, {-hw, bed, tail + 0.12f}, {hw, bed + 0.45f, tail + 0.2f});
      block(p.trim, {-hw + wall, bed - 0.02f, tail + 0.2f}, {hw - wall, bed + 0.02f, at(0.43f)});
      break;
    }
    case TrafficShape::BoxVan: {
      cabFront(k, p, at(0.72f), 2.1f, 1.2f);
      tallBox(p.cargo, hw, 0.65f, k.height, tail + 0.1f, at(0.72f));
      block(p.trim, {-hw + 0.05f, 0.35f, tail}, {hw - 0.05f, 0.6f, tail + 0.15f});
      tallRear(k, p, 0.9f);
      block(p.brake, {-0.35f, k.height - 0.12f, tail + 0.02f},
            {0.35f, k.height - 0.04f, tail + 0.1f});
      break;
    }
    case TrafficShape::Bus: {
      tallBox(p.body, hw, 0.35f, k.height, tail + 0.05f, nose - 0.05f);
      // The window band along both sides, the big windscreen and a small rear window.
      for (float s : {-1.f, 1.f})
        block(p.glass, {s > 0 ? hw - 0.01f : -hw - 0.01f, 1.3f, tail + 0.6f},
              {s > 0 ? hw + 0.01f : -hw + 0.01f, k.height - 0.35f, nose - 0.4f});
      block(p.glass, {-hw + 0.08f, 0.9f, nose - 0.08f},
            {hw - 0.08f, k.height - 0.3f, nose - 0.03f});
      // Going up, the rear window ends 45 cm below the roof, the sign runs from 36 to 14 and the
      // brake lamp from 10 to 2, so none overlap.
      block(p.glass, {-hw + 0.4f, 1.9f, tail}, {hw - 0.4f, k.height - 0.45f, tail + 0.07f});
      block(p.sign, {-hw + 0.3f, k.height - 0.28f, nose - 0.06f},
            {hw - 0.3f, k.height - 0.06f, nose});
      block(p.sign, {-0.6f, k.height - 0.36f, tail - 0.02f},
            {0.6f, k.height - 0.14f, tail + 0.05f});
      block(p.trim, {-hw - 0.02f, 0.3f, tail - 0.05f}, {hw + 0.02f, 0.6f, tail + 0.1f});
      for (float s : {-1.f, 1.f})
        block(p.head, {s > 0 ? hw - 0.5f : -hw + 0.08f, 0.55f, nose - 0.05f},
              {s > 0 ? hw - 0.08f : -hw + 0.5f, 0.75f, nose + 0.01f});
      tallRear(k, p, 0.9f);
      block(p.brake, {-0.5f, k.height - 0.1f, tail - 0.04f},
            {0.5f, k.height - 0.02f, tail + 0.05f});
      break;
    }
    case TrafficShape::Lorry: {
      // The cab is 2.3 metres deep whatever the lorry's length; the load box ends 0.35 metres
      // behind it, and the chassis, whose top meets the box's floor at 1.15, bridges the gap.
      const float cabBack = nose - 2.3f;
      cabFront(k, p, cabBack, 3.1f, 1.7f);
      block(p.body, {-hw + 0.1f, 3.1f, cabBack + 0.2f},
            {hw - 0.1f, 3.45f, nose - 0.6f});  // spoiler
      tallBox(p.cargo, hw, 1.15f, k.height, tail, cabBack - 0.35f);
      block(p.trim, {-hw + 0.3f, 0.5f, tail + 0.3f}, {hw - 0.3f, 1.15f, nose - 0.5f});  // chassis
      block(p.trim, {-hw + 0.05f, 0.45f, tail - 0.02f}, {hw - 0.05f, 0.65f, tail + 0.12f});
      block(p.reflectors, {-hw + 0.05f, 1.2f, tail - 0.03f}, {hw - 0.05f, 1.3f, tail});
      for (float s : {-1.f, 1.f})
        block(p.reflectors, {s > 0 ? hw - 0.12f : -hw + 0.02f, 1.3f, tail - 0.03f},
              {s > 0 ? hw - 0.02f : -hw + 0.12f, k.height - 0.1f, tail});
      tallRear(k, p, 0.85f);
      break;
    }
  }
  // Dark arches over the wheels read the car's stance from behind.
  for (float z : {-0.5f * k.wheelbase, 0.5f * k.wheelbase})
    for (float s : {-1.f, 1.f})
      block(p.trim,
            {s > 0 ? hw - 0.02f : -hw - 0.01f, k.wheelRadius * 0.6f, z - k.wheelRadius - 0.08f},
            {s > 0 ? hw + 0.01f : -hw + 0.02f, k.wheelRadius * 2.f + 0.08f,
             z + k.wheelRadius + 0.08f});
}

void buildWheel(const TrafficKind& k, ShapeBuilder& tyre, ShapeBuilder& rim) {
  // Here w is half the tyre's width and rr the rim's radius: a 0.4 metre wheel gives 0.2 and
  // 0.248.
  const float R = k.wheelRadius, w = R * 0.75f * 0.5f + 0.05f, rr = R * 0.62f;
  // Points pair an offset along the axle with a radius. The profile starts and ends at rr, leaving
  // the hole that the rim fills on the +w end.
  tyre.lathe({{-w, rr}, {-w, R - 0.04f}, {-w + 0.03f, R}, {w - 0.03f, R}, {w, R - 0.04f}, {w, rr}},
             16, true);
  rim.lathe({{w - 0.02f, rr}, {w - 0.01f, rr * 0.35f}, {w, 0.f}}, 12, false);
}

TrafficMeshes buildMeshes(int kind) {
  const TrafficKind& k = trafficKinds().at(kind);
  Parts p;
  buildShape(k, p);
  buildWheel(k, p.tyre, p.rim);
  auto out = [&](ShapeBuilder& b, const char* part) -> engine::MeshPtr {
    return b.empty() ? nullptr : b.build(k.name + part);
  };
  // Filled by position, with one pointer type throughout, so a swapped pair would compile
  // unnoticed.
  return TrafficMeshes{
      out(p.body, "Body"),   out(p.cargo, "Cargo"), out(p.glass, "Glass"),
      out(p.trim, "Trim"),   out(p.head, "Head"),   out(p.tail, "Tail"),
      out(p.brake, "Brake"), out(p.sign, "Sign"),   out(p.reflectors, "Reflectors"),
      out(p.tyre, "Tyre"),   out(p.rim, "Rim")};
}

}  // namespace

const TrafficMeshes& trafficMeshes(int kind) {
  static std::map<int, TrafficMeshes> built;
  auto it = built.find(kind);
  // The mesh set is built before the insertion, so a bad kind throws and leaves no entry. Map
  // nodes stay where they are as others are added, so references handed out earlier remain valid.
  if (it == built.end()) it = built.emplace(kind, buildMeshes(kind)).first;
  return it->second;
}

}  // namespace content
