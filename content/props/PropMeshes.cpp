/*
 * Builds the meshes of the roadside props, buildings, signs, sea and horizon from code. Solid
 * shapes are modelled y up in a ShapeBuilder and finish turns them to z up; sign faces go through
 * signQuad and faceMesh, which makes the same turn itself. cached runs a builder once per key and
 * then returns the same mesh, so its users share it and an edit for one prop would show on all.
 * Props are split into body, face, glow and neon meshes, modelled in a common frame so that they
 * line up. seaSheet and silhouettes are built anew on each call.
 */
#include "content/props/PropMeshes.h"

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "content/common/ShapeBuilder.h"
#include "content/props/PropMaterials.h"
#include "content/props/SignTexture.h"
#include "engine/core/Mathf.h"

namespace content::PropMeshes {

namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

// Shapes are modelled with the builder's upright helpers: +x along the road, +y
// up and +z to the road's left; finished meshes turn to the props' frame (+z up).
MeshPtr finish(const ShapeBuilder& b, const std::string& name) {
  // (x, y, z) becomes (x, -z, y), a quarter turn about x: the point (0, 3, 4) goes to (0, -4, 3).
  // Being a turn and not a mirror, it keeps the triangles' winding, so the indices stay as they
  // are. The normals need the same turn, or the light would fall from the wrong side.
  MeshPtr m = b.build(name);
  for (Vec3& v : m->vertices) v = Vec3(v.x, -v.z, v.y);
  for (Vec3& n : m->normals) n = Vec3(n.x, -n.z, n.y);
  // The bounds have to follow the moved vertices, or they would still describe the upright model.
  m->recalculateBounds();
  m->markChanged();
  return m;
}

// Turns first and then moves, so a shape modelled round the origin spins in place before it lands
// at p.
Mat4 at(const Vec3& p, float yawDegrees = 0.f) {
  Mat4 m = glm::translate(Mat4(1.f), p);
  return glm::rotate(m, yawDegrees * engine::Mathf::kDeg2Rad, Vec3(0.f, 1.f, 0.f));
}

// +1 when the road lies toward +z of the model (a right-side prop), -1 on the left.
float roadward(Side side) {
  return side == Side::Right ? 1.f : -1.f;
}

// A flat quad with its own uvs, a b c d around it; turned to face `facing`.
void signQuad(engine::Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
              const std::array<Vec2, 4>& uv, const Vec3& facing, const Color& colour) {
  // Taken before the pushes, so that the indices below point at this quad's own corners and many
  // quads can share one mesh.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const Vec3 ps[4] = {a, b, c, d};
  // `facing` may have any length but zero, which cannot be normalised.
  const Vec3 n = glm::normalize(facing);
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(ps[i]);
    m.normals.push_back(n);
    m.uv.push_back(uv[i]);
    m.colors.push_back(colour);
  }
  // The cross product points to the side from which a, b, c run counter-clockwise. If that is the
  // side of `facing` the order stays, otherwise both triangles are flipped, so callers may list
  // the corners in either sense round the quad.
  const bool along = glm::dot(glm::cross(b - a, c - a), n) > 0.f;
  if (along)
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Each lambda has a type of its own, so each calling function gets its own map, and keys need to
// differ only within that function. The key must name every parameter the lambda captures, or a
// second variant would come back as the first. The map holds its meshes until the program ends.
template <class Build>
MeshPtr cached(const std::string& key, Build build) {
  static std::map<std::string, MeshPtr> meshes;
  auto it = meshes.find(key);
  if (it == meshes.end()) it = meshes.emplace(key, build()).first;
  return it->second;
}

// A blob: rings of noisy radius, closed at both poles.
void blob(ShapeBuilder& b, std::mt19937& rng, const Vec3& centre, const Vec3& radii, int sides,
          int bands) {
  std::uniform_real_distribution<float> jitter(0.78f, 1.18f);
  std::vector<std::vector<Vec3>> rings;
  for (int j = 1; j < bands; ++j) {
    // The rings leave out the poles: 5 bands give 4 rings, at 36, 72, 108 and 144 degrees from the
    // top, and the caps close the two ends.
    const float phi = engine::Mathf::kPi * static_cast<float>(j) / bands;
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
      const float th = -2.f * engine::Mathf::kPi * static_cast<float>(i) / sides;
      // One draw per point moves it in or out by up to about a fifth sideways but only by about 2
      // percent in height (0.9 + 0.1 * 0.78 = 0.978), so the rings stay nearly level and do not
      // cross.
      const float r = jitter(rng);
      ring.push_back(centre + Vec3(std::sin(phi) * std::cos(th) * radii.x * r,
                                   std::cos(phi) * radii.y * (0.9f + 0.1f * r),
                                   std::sin(phi) * std::sin(th) * radii.z * r));
    }
    rings.push_back(ring);
  }
  ShapeBuilder::LoftOptions o;
  o.capStart = o.capEnd = true;
  b.loft(rings, o);
}

}  // namespace

// The height follows the remainder of kind, but the key and the seed use its full value, so kind 3
// is as tall as kind 0 and has other fronds. kind must not be negative, since the remainder
// indexes the array.
MeshPtr palm(int kind) {
  return cached("palm" + std::to_string(kind), [kind] {
    const float heights[] = {7.f, 10.f, 14.f};
    const float h = heights[kind % 3];
    std::mt19937 rng(100 + kind);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    ShapeBuilder b;
    // The trunk leans and bends a little, in rings that narrow to the crown.
    const int rings = 8;
    const float lean = 0.08f * h;
    std::vector<std::vector<Vec3>> trunk;
    for (int r = 0; r <= rings; ++r) {
      const float t = static_cast<float>(r) / rings;
      // The lean grows with t squared, so the trunk leaves the ground upright: the 10 m palm leans
      // 0.8 m at the top but only 0.2 m at half height. At t = 1 this centre equals `crown` below;
      // change both together or the fronds come off the trunk.
      const Vec3 c(lean * t * t, h * t, 0.3f * lean * t * t);
      const float radius = 0.32f - 0.14f * t;
      std::vector<Vec3> ring;
      for (int i = 0; i < 7; ++i) {
        const float a = -2.f * engine::Mathf::kPi * static_cast<float>(i) / 7.f;
        ring.push_back(c + Vec3(std::cos(a) * radius, 0.f, std::sin(a) * radius));
      }
      trunk.push_back(ring);
    }
    b.setColor(Color(0.32f, 0.22f, 0.14f, 1.f));
    b.loft(trunk, {});
    const Vec3 crown(lean, h, 0.3f * lean);
    // Fronds droop from the crown, seen from both sides.
    const int fronds = 8;
    for (int f = 0; f < fronds; ++f) {
      // Each frond has a sector of 45 degrees and is shifted by at most 0.3 of it, 13.5 degrees,
      // so the crown looks uneven while the fronds keep their order and never bunch up.
      const float yaw =
          2.f * engine::Mathf::kPi * (static_cast<float>(f) + 0.3f * unit(rng)) / fronds;
      const Vec3 dir(std::cos(yaw), 0.f, std::sin(yaw));
      const Vec3 side(-dir.z, 0.f, dir.x);
      // For the 10 m palm this gives 4.6 to 5.6 m; taller palms get longer fronds.
      const float len = 2.6f + 0.25f * h * (0.8f + 0.4f * unit(rng));
      b.setColor(Color(0.08f + 0.05f * unit(rng), 0.28f + 0.1f * unit(rng), 0.1f, 1.f));
      Vec3 prev = crown;
      const int steps = 4;
      for (int s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / steps;
        // The frond rises before it falls: it is about 0.46 m above the crown at t = 0.25, 0.05 m
        // above at 0.5 and 1.6 m below at the tip.
        const Vec3 p = crown + dir * (len * t) + Vec3(0.f, 0.6f - 2.2f * t * t, 0.f);
        // w0 is the width the step before used as w1, so the strips join without a notch. The half
        // width grows from about 0.07 m at the stem to 0.5 m midway and shrinks to almost nothing
        // at the tip. The 0.95 and 0.15 keep the sine's argument just below pi, so the width never
        // turns negative and the edges never cross.
        const float w0 = 0.5f * std::sin(engine::Mathf::kPi * (t - 1.f / steps) * 0.95f + 0.15f);
        const float w1 = 0.5f * std::sin(engine::Mathf::kPi * t * 0.95f + 0.15f);
        const Vec3 a0 = prev - side * w0, a1 = prev + side * w0;
        const Vec3 b0 = p - side * w1, b1 = p + side * w1;
        b.quadFacing(a0, b0, b1, a1, Vec3(0.f, 1.f, 0.f));
        b.quadFacing(a0, a1, b1, b0, Vec3(0.f, -1.f, 0.f));
        prev = p;
      }
    }
    b.setColor(Color(0.22f, 0.15f, 0.06f, 1.f));
    for (int c = 0; c < 3; ++c) {
      // 2.1 radians is about 120 degrees, which spreads the three boxes evenly round the trunk
      // just under the crown.
      const float a = 2.1f * static_cast<float>(c);
      b.box(crown + Vec3(0.25f * std::cos(a), -0.35f, 0.25f * std::sin(a)), Vec3(0.14f));
    }
    return finish(b, "Palm" + std::to_string(kind));
  });
}

MeshPtr rock(int kind) {
  return cached("rock" + std::to_string(kind), [kind] {
    std::mt19937 rng(200 + kind);
    ShapeBuilder b;
    const float g = 0.2f + 0.04f * static_cast<float>(kind);
    b.setColor(Color(g, g * 0.95f, g * 0.9f, 1.f));
    // Everything below scales with this, so kind 1, at 1.4, is the same recipe as kind 0, at 0.8,
    // only larger and with a second lump.
    const float size = 0.8f + 0.6f * static_cast<float>(kind);
    // The centre sits 0.35 of the size above the ground while the upright radius is 0.8 of it, so
    // the foot is buried and no gap shows on uneven ground.
    blob(b, rng, Vec3(0.f, 0.35f * size, 0.f), Vec3(1.2f, 0.8f, 1.f) * size, 7, 5);
    if (kind > 0)
      blob(b, rng, Vec3(0.9f * size, 0.2f * size, 0.5f * size), Vec3(0.55f) * size, 6, 4);
    return finish(b, "Rock" + std::to_string(kind));
  });
}

MeshPtr bush(int kind) {
  return cached("bush" + std::to_string(kind), [kind] {
    std::mt19937 rng(300 + kind);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    ShapeBuilder b;
    // Kind 0 has 3 lumps and kind 2 has 7.
    const int lumps = 3 + kind * 2;
    for (int i = 0; i < lumps; ++i) {
      b.setColor(Color(0.05f + 0.04f * unit(rng), 0.2f + 0.1f * unit(rng), 0.08f, 1.f));
      const float r = 0.6f + 0.5f * unit(rng);
      // kind widens the spread along x only: lump centres stay within 0.4 m of the middle for kind
      // 0 and within 2 m for kind 2, so larger kinds grow into a hedge along the road. Each centre
      // is as high as the lump's upright radius, 0.8 r, so the lumps rest about on the ground.
      blob(b, rng,
           Vec3(1.6f * (unit(rng) - 0.5f) * kind + 0.8f * (unit(rng) - 0.5f), r * 0.8f,
                1.2f * (unit(rng) - 0.5f)),
           Vec3(r, 0.8f * r, r), 6, 4);
    }
    return finish(b, "Bush" + std::to_string(kind));
  });
}

MeshPtr lampPostBody(Side side) {
  return cached("lampBody" + std::to_string(static_cast<int>(side)), [side] {
    const float w = roadward(side);
    ShapeBuilder b;
    b.setColor(Color(0.12f, 0.12f, 0.14f, 1.f));
    b.cylinder(Vec3(0.f), 0.3f, 0.5f, 8);
    b.cylinder(Vec3(0.f), 0.1f, 9.f, 6);
    // box takes half sizes: the arm is centred 1.1 m out with a half length of 1.15 m, so it
    // starts inside the post and ends within the lamp head at 2.2 m.
    b.box(Vec3(0.f, 8.9f, w * 1.1f), Vec3(0.06f, 0.06f, 1.15f));
    b.box(Vec3(0.f, 8.6f, w * 2.2f), Vec3(0.18f, 0.1f, 0.3f));
    return finish(b, "LampPost");
  });
}

MeshPtr lampPostGlow(Side side) {
  return cached("lampGlow" + std::to_string(static_cast<int>(side)), [side] {
    const float w = roadward(side);
    ShapeBuilder b;
    // Hangs right under the lamp head: the head's underside is at 8.6 - 0.1 = 8.5 m, and this box
    // reaches up to 8.42 + 0.08 = 8.5 m. Moving the head in lampPostBody means moving this too.
    b.box(Vec3(0.f, 8.42f, w * 2.2f), Vec3(0.16f, 0.08f, 0.26f));
    b.box(Vec3(0.f, 9.25f, 0.f), Vec3(0.14f, 0.22f, 0.14f));  // a lantern on top
    MeshPtr m = finish(b, "LampPostGlow");
    // With all its uvs on one point the mesh takes the solid lamp colour of the window map and
    // shows no panes.
    for (Vec2& uv : m->uv) uv = materials::envLampUv();
    return m;
  });
}

namespace {

constexpr float kBoardWidth = 12.f;  // metres
constexpr float kBoardHeight = 4.f;  // metres
constexpr float kBoardBottom = 5.f;  // metres above the ground
constexpr float kBoardTurn = 25.f;   // degrees the board turns toward the road

// Where a board's centre is and which way it faces, in the model frame: facing
// the traffic coming along +x, turned toward the road.
void boardFrame(Side side, float width, float bottom, float height, Vec3& centre, Vec3& normal,
                Vec3& across) {
  const float turn = kBoardTurn * engine::Mathf::kDeg2Rad * roadward(side);
  // On the right side the turn is +25 degrees and the normal about (-0.91, 0, 0.42); on the left z
  // changes sign, so both boards look back at the traffic and in toward the road.
  normal = Vec3(-std::cos(turn), 0.f, std::sin(turn));
  // Half the width long and not a unit vector: centre - across and centre + across are the board's
  // edges. Code that wants only the direction has to normalise it.
  across = Vec3(normal.z, 0.f, -normal.x) * (0.5f * width);
  centre = Vec3(0.f, bottom + 0.5f * height, 0.f);
}

MeshPtr faceMesh(const std::string& name, const Vec3& centre, const Vec3& normal,
                 const Vec3& across, float halfHeight, int row) {
  auto m = engine::Mesh::create(name);
  float vTop = 0.f, vBottom = 1.f;
  // Narrows the face to the row's band of the sign texture.
  signs::rowRange(row, vTop, vBottom);
  // The lift holds the face 6 cm in front of the given centre, clear of the body behind it, so the
  // two surfaces do not flicker through each other.
  const Vec3 up(0.f, halfHeight, 0.f), lift = normal * 0.06f;
  // Seen from the front, `across` runs from the left edge to the right.
  signQuad(*m, centre - across + up + lift, centre + across + up + lift,
           centre + across - up + lift, centre - across - up + lift,
           {Vec2(1.f, vTop), Vec2(0.f, vTop), Vec2(0.f, vBottom), Vec2(1.f, vBottom)}, normal,
           Color(1.f));
  // The same turn as in finish, needed here because this mesh never passes through a ShapeBuilder.
  for (Vec3& v : m->vertices) v = Vec3(v.x, -v.z, v.y);
  for (Vec3& n : m->normals) n = Vec3(n.x, -n.z, n.y);
  m->recalculateBounds();
  return m;
}

}  // namespace

MeshPtr billboardBody(Side side) {
  return cached("boardBody" + std::to_string(static_cast<int>(side)), [side] {
    Vec3 c, n, across;
    boardFrame(side, kBoardWidth, kBoardBottom, kBoardHeight, c, n, across);
    ShapeBuilder b;
    b.setColor(Color(0.1f, 0.1f, 0.12f, 1.f));
    // The posts stand 3.6 m either side of the middle, 0.6 of the 6 m half width. Multiplying c by
    // (1, 0, 1) drops its height, so each post runs from the ground up to the board's lower edge
    // at 5 m.
    for (float s : {-0.6f, 0.6f})
      b.box(c * Vec3(1, 0, 1) + across * s + Vec3(0.f, 0.5f * kBoardBottom, 0.f) - n * 0.3f,
            Vec3(0.18f, 0.5f * kBoardBottom, 0.18f));
    // The board's back: a slab behind the face.
    const Vec3 right = glm::normalize(across);
    // A turn by yaw about y takes +x to (cos, 0, -sin), hence the minus: the box's x axis then
    // runs along the board and its z axis along the normal.
    const float yaw = std::atan2(-right.z, right.x) * engine::Mathf::kRad2Deg;
    // The slab is 0.12 m thick each way from 0.15 m behind the centre, so its front ends 3 cm
    // behind the centre, and the face stands 9 cm in front of that.
    b.setPlacement(at(c - n * 0.15f, yaw));
    b.box(Vec3(0.f), Vec3(0.5f * kBoardWidth + 0.2f, 0.5f * kBoardHeight + 0.2f, 0.12f));
    // Without the reset, shapes added after this one would be turned and moved with the slab.
    b.resetPlacement();
    return finish(b, "BillboardBody");
  });
}

MeshPtr billboardFace(Side side, int row) {
  return cached("boardFace" + std::to_string(static_cast<int>(side)) + "_" + std::to_string(row),
                [side, row] {
                  Vec3 c, n, across;
                  boardFrame(side, kBoardWidth, kBoardBottom, kBoardHeight, c, n, across);
                  return faceMesh("BillboardFace", c, n, across, 0.5f * kBoardHeight, row);
                });
}

MeshPtr billboardNeon(Side side, int look) {
  return cached("boardNeon" + std::to_string(static_cast<int>(side)) + std::to_string(look),
                [side, look] {
                  Vec3 c, n, across;
                  boardFrame(side, kBoardWidth, kBoardBottom, kBoardHeight, c, n, across);
                  ShapeBuilder b;
                  b.setColor(look == 0 ? Color(1.f, 0.2f, 0.7f, 1.f) : Color(0.1f, 0.9f, 1.f, 1.f));
                  const Vec3 right = glm::normalize(across);
                  const float yaw = std::atan2(-right.z, right.x) * engine::Mathf::kRad2Deg;
                  b.setPlacement(at(c + n * 0.12f, yaw));
                  // The tubes run 0.1 m outside the 12 by 4 m face. With a half thickness of 0.09
                  // m their inner edge is at 6.01 m, so they frame the picture without covering
                  // it.
                  const float hw = 0.5f * kBoardWidth + 0.1f, hh = 0.5f * kBoardHeight + 0.1f;
                  const float t = 0.09f;
                  // The two level tubes are longer by t at each end, which fills the corners where
                  // the upright ones meet them.
                  b.box(Vec3(0.f, hh, 0.f), Vec3(hw + t, t, t));
                  b.box(Vec3(0.f, -hh, 0.f), Vec3(hw + t, t, t));
                  b.box(Vec3(-hw, 0.f, 0.f), Vec3(t, hh, t));
                  b.box(Vec3(hw, 0.f, 0.f), Vec3(t, hh, t));
                  return finish(b, "BillboardNeon");
                });
}

namespace {
constexpr float kSignWidth = 5.f, kSignHeight = 1.4f, kSignBottom = 2.6f;  // metres
}

MeshPtr roadSignBody(Side side) {
  return cached("signBody" + std::to_string(static_cast<int>(side)), [side] {
    Vec3 c, n, across;
    boardFrame(side, kSignWidth, kSignBottom, kSignHeight, c, n, across);
    ShapeBuilder b;
    b.setColor(Color(0.26f, 0.27f, 0.29f, 1.f));
    // The posts carry the sign over its full height: with half heights of 0.5 * (2.6 + 1.4) = 2 m
    // they run from the ground to the sign's top edge at 4 m. Their fronts end 4 cm behind the
    // centre, so the face stays in front.
    for (float s : {-0.75f, 0.75f})
      b.box(c * Vec3(1, 0, 1) + across * s + Vec3(0.f, 0.5f * (kSignBottom + kSignHeight), 0.f) -
                n * 0.1f,
            Vec3(0.06f, 0.5f * (kSignBottom + kSignHeight), 0.06f));
    return finish(b, "RoadSignBody");
  });
}

MeshPtr roadSignFace(Side side, int row) {
  return cached("signFace" + std::to_string(static_cast<int>(side)) + "_" + std::to_string(row),
                [side, row] {
                  Vec3 c, n, across;
                  boardFrame(side, kSignWidth, kSignBottom, kSignHeight, c, n, across);
                  return faceMesh("RoadSignFace", c, n, across, 0.5f * kSignHeight, row);
                });
}

// The petrol station stands right of the road, its front (toward -z of the
// model, the road) open to the traffic.
MeshPtr stationForecourt() {
  return cached("forecourt", [] {
    ShapeBuilder b;
    b.setColor(Color(0.2f, 0.2f, 0.22f, 1.f));
    b.box(Vec3(0.f, 0.05f, -9.f), Vec3(16.f, 0.1f, 9.f));
    return finish(b, "Forecourt");
  });
}
// Modelled round the origin, unlike the roof, which carries its place in the station's frame. The
// 5.2 m height meets the roof's underside at 5.6 - 0.4; change the two together.
MeshPtr stationColumn() {
  return cached("column", [] {
    ShapeBuilder b;
    b.setColor(Color(0.75f, 0.75f, 0.78f, 1.f));
    b.box(Vec3(0.f, 2.6f, 0.f), Vec3(0.25f, 2.6f, 0.25f));
    return finish(b, "StationColumn");
  });
}
MeshPtr stationRoof() {
  return cached("roof", [] {
    ShapeBuilder b;
    b.setColor(Color(0.85f, 0.85f, 0.88f, 1.f));
    b.box(Vec3(0.f, 5.6f, -9.f), Vec3(9.f, 0.4f, 5.f));
    // The bands are centred 5 cm outside the roof's edges at -14 and -4, so they cover the edge
    // instead of sharing its plane.
    b.setColor(Color(0.9f, 0.15f, 0.45f, 1.f));  // a coloured band along the edge
    b.box(Vec3(0.f, 5.6f, -14.05f), Vec3(9.05f, 0.25f, 0.06f));
    b.box(Vec3(0.f, 5.6f, -3.95f), Vec3(9.05f, 0.25f, 0.06f));
    return finish(b, "StationRoof");
  });
}
MeshPtr stationCanopyLights() {
  return cached("canopyLights", [] {
    // Two centimetres under the roof's underside at 5.2 m, so that the two do not flicker. The
    // face is 17.6 by 9.6 m and gets 2.93 by 1.6 repeats, 6 m each both ways, so the panels are
    // not stretched.
    ShapeBuilder b;
    // The canopy's underside, facing down; uv in metres so the panels repeat.
    b.face(Vec3(0.f, 5.18f, -9.f), Vec3(0.f, -1.f, 0.f), Vec3(8.8f, 0.f, 0.f), 4.8f,
           Vec2(8.8f / 3.f, 4.8f / 3.f));
    return finish(b, "CanopyLights");
  });
}
// The parts stack from the ground: the body ends at 1.8 m, where the head begins, and the island
// is a low step 0.2 m high round the foot. Like the column, it is modelled round the origin.
MeshPtr stationPump() {
  return cached("pump", [] {
    ShapeBuilder b;
    b.setColor(Color(0.8f, 0.1f, 0.2f, 1.f));
    b.box(Vec3(0.f, 0.9f, 0.f), Vec3(0.45f, 0.9f, 0.3f));
    b.setColor(Color(0.9f, 0.9f, 0.9f, 1.f));
    b.box(Vec3(0.f, 1.95f, 0.f), Vec3(0.5f, 0.15f, 0.35f));
    b.setColor(Color(0.15f, 0.15f, 0.15f, 1.f));
    b.box(Vec3(0.f, 0.1f, 0.f), Vec3(1.2f, 0.1f, 0.5f));  // the island
    return finish(b, "Pump");
  });
}
MeshPtr stationKioskWalls() {
  return cached("kioskWalls", [] {
    ShapeBuilder b;
    // Shop windows: two cells high, in window cells of 1.5 m.
    b.face(Vec3(0.f, 1.8f, -16.f), Vec3(0.f, 0.f, -1.f), Vec3(-6.f, 0.f, 0.f), 1.8f,
           Vec2(8.f / materials::kWindowCells, 2.4f / materials::kWindowCells));
    b.face(Vec3(-6.f, 1.8f, -18.f), Vec3(-1.f, 0.f, 0.f), Vec3(0.f, 0.f, 2.f), 1.8f,
           Vec2(2.f / materials::kWindowCells, 2.4f / materials::kWindowCells));
    b.face(Vec3(6.f, 1.8f, -18.f), Vec3(1.f, 0.f, 0.f), Vec3(0.f, 0.f, -2.f), 1.8f,
           Vec2(2.f / materials::kWindowCells, 2.4f / materials::kWindowCells));
    return finish(b, "KioskWalls");
  });
}
MeshPtr stationKioskRoof() {
  return cached("kioskRoof", [] {
    ShapeBuilder b;
    b.setColor(Color(0.3f, 0.3f, 0.34f, 1.f));
    b.box(Vec3(0.f, 3.75f, -18.f), Vec3(6.3f, 0.15f, 2.3f));
    // The kiosk's back wall has no windows, so it belongs to this plainly coloured mesh. Its 3.6 m
    // height ends where the roof slab begins, at 3.75 - 0.15.
    b.box(Vec3(0.f, 1.8f, -20.f), Vec3(6.f, 1.8f, 0.1f));
    return finish(b, "KioskRoof");
  });
}
MeshPtr stationPylon() {
  return cached("pylon", [] {
    ShapeBuilder b;
    b.setColor(Color(0.15f, 0.15f, 0.18f, 1.f));
    b.box(Vec3(-13.f, 4.f, -2.f), Vec3(0.3f, 4.f, 0.3f));
    // The panel for the face: 0.2 m larger than it on all four sides, with its front at x = -13.2.
    // stationPylonFace repeats these positions as plain numbers, so the two have to move together.
    b.box(Vec3(-13.f, 8.6f, -2.f), Vec3(0.2f, 0.8f, 2.6f));
    return finish(b, "Pylon");
  });
}
MeshPtr stationPylonFace(int row) {
  return cached("pylonFace" + std::to_string(row), [row] {
    // Facing the oncoming traffic (-x).
    return faceMesh("PylonFace", Vec3(-13.25f, 8.6f, -2.f), Vec3(-1.f, 0.f, 0.f),
                    Vec3(0.f, 0.f, -2.4f), 0.6f, row);
  });
}
MeshPtr stationNeon() {
  return cached("stationNeon", [] {
    ShapeBuilder b;
    b.setColor(Color(1.f, 0.2f, 0.7f, 1.f));
    b.box(Vec3(0.f, 3.95f, -15.75f), Vec3(6.2f, 0.06f, 0.06f));
    b.setColor(Color(0.1f, 0.9f, 1.f, 1.f));
    b.box(Vec3(0.f, 5.25f, -13.95f), Vec3(9.f, 0.05f, 0.05f));
    b.box(Vec3(0.f, 5.25f, -4.05f), Vec3(9.f, 0.05f, 0.05f));
    return finish(b, "StationNeon");
  });
}

namespace {
struct BuildingSize {
  float width, depth, height;  // metres
};
constexpr BuildingSize kSizes[kBuildingSizes] = {{10.f, 10.f, 7.f},  {14.f, 10.f, 10.f},
                                                 {8.f, 8.f, 13.f},   {16.f, 12.f, 6.f},
                                                 {12.f, 12.f, 16.f}, {9.f, 11.f, 9.5f}};
constexpr float kCell = 2.f;  // metres per window cell
}  // namespace

// Sizes wrap round the table, so a size past its end is allowed but a negative one is not. Size 1
// is 10 m deep and gives 5 m.
float buildingHalfDepth(int size) {
  return 0.5f * kSizes[size % kBuildingSizes].depth;
}

MeshPtr buildingWalls(int size) {
  return cached("walls" + std::to_string(size), [size] {
    const BuildingSize s = kSizes[size % kBuildingSizes];
    ShapeBuilder b;
    const float h = 0.5f * s.height;
    const float cells = static_cast<float>(materials::kWindowCells);
    // uv counts window cells; a start offset per size, so neighbours differ.
    const Vec2 front(s.width / kCell / cells, s.height / kCell / cells);
    const Vec2 flank(s.depth / kCell / cells, s.height / kCell / cells);
    b.face(Vec3(0.f, h, -0.5f * s.depth), Vec3(0.f, 0.f, -1.f), Vec3(-0.5f * s.width, 0.f, 0.f), h,
           front);
    b.face(Vec3(0.f, h, 0.5f * s.depth), Vec3(0.f, 0.f, 1.f), Vec3(0.5f * s.width, 0.f, 0.f), h,
           front);
    b.face(Vec3(-0.5f * s.width, h, 0.f), Vec3(-1.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.5f * s.depth), h,
           flank);
    b.face(Vec3(0.5f * s.width, h, 0.f), Vec3(1.f, 0.f, 0.f), Vec3(0.f, 0.f, -0.5f * s.depth), h,
           flank);
    // Four walls with no top or bottom; buildingRoof closes the box from above and must be given
    // the same size.
    MeshPtr m = finish(b, "BuildingWalls");
    // Size 0 is not shifted and size 1 moves by 0.37 and 0.21 of the map. The uvs may run past 1
    // because the map repeats.
    const Vec2 shift(0.37f * static_cast<float>(size), 0.21f * static_cast<float>(size));
    for (Vec2& uv : m->uv) uv += shift;
    return m;
  });
}

MeshPtr buildingRoof(int size) {
  return cached("roofs" + std::to_string(size), [size] {
    const BuildingSize s = kSizes[size % kBuildingSizes];
    ShapeBuilder b;
    b.setColor(Color(0.16f, 0.15f, 0.17f, 1.f));
    // The slab's underside lies exactly on the top of the walls, and it reaches 0.2 m past them on
    // each side, which hides the seam.
    b.box(Vec3(0.f, s.height + 0.3f, 0.f),
          Vec3(0.5f * s.width + 0.2f, 0.3f, 0.5f * s.depth + 0.2f));
    b.setColor(Color(0.22f, 0.22f, 0.24f, 1.f));
    // A box on the roof, its foot sunk 0.1 m into the slab so that no gap can show.
    b.box(Vec3(0.2f * s.width, s.height + 1.1f, 0.1f * s.depth), Vec3(1.2f, 0.6f, 1.f));
    return finish(b, "BuildingRoof");
  });
}

MeshPtr shopNeon(int look) {
  return cached("shopNeon" + std::to_string(look), [look] {
    ShapeBuilder b;
    const Color colours[] = {
        {1.f, 0.2f, 0.7f, 1.f}, {0.1f, 0.9f, 1.f, 1.f}, {1.f, 0.6f, 0.2f, 1.f}};
    // Looks wrap round the three colours: look 4 has the colour of look 1 but a mesh of its own.
    b.setColor(colours[look % 3]);
    b.box(Vec3(0.f, 3.2f, 0.f), Vec3(3.f, 0.08f, 0.08f));
    b.box(Vec3(0.f, 4.f, 0.f), Vec3(2.2f, 0.08f, 0.08f));
    return finish(b, "ShopNeon");
  });
}

MeshPtr fence(int kind) {
  return cached("fence" + std::to_string(kind), [kind] {
    ShapeBuilder b;
    // The first post is always at x = -10 and the fence grows toward +x: kind 0 ends at 5 m, kind
    // 1 at 10 m and kind 2 at 15 m. Only kind 1 is centred on its point.
    const int posts = 7 + 2 * kind;
    for (int i = 0; i < posts; ++i) {
      const float x = -10.f + 2.5f * static_cast<float>(i);
      b.setColor(Color(0.2f, 0.17f, 0.15f, 1.f));
      b.box(Vec3(x, 0.6f, 0.f), Vec3(0.07f, 0.6f, 0.07f));
      b.setColor(Color(0.24f, 0.21f, 0.18f, 1.f));
      // The last post has no neighbour to reach. Rails are 2.6 m long for a gap of 2.5 m, so their
      // ends overlap by 5 cm either way and vanish inside the posts.
      if (i + 1 < posts)
        for (float y : {0.55f, 1.05f}) b.box(Vec3(x + 1.25f, y, 0.f), Vec3(1.3f, 0.05f, 0.03f));
    }
    return finish(b, "Fence" + std::to_string(kind));
  });
}

MeshPtr lighthouseTower() {
  return cached("lighthouse", [] {
    ShapeBuilder b;
    std::mt19937 rng(7);
    b.setColor(Color(0.16f, 0.15f, 0.15f, 1.f));
    blob(b, rng, Vec3(0.f, -0.5f, 0.f), Vec3(4.5f, 3.f, 4.f), 9, 5);
    // Bands of white and red up a tapering tower.
    const int bands = 6;
    const float height = 24.f;
    for (int i = 0; i < bands; ++i) {
      // Each band is 4 m high, from 2 m up to 26 m, and the radius falls from 2.2 to 1.3 m. One
      // band's upper ring equals the next one's lower ring, so the tower has no gaps.
      const float y0 = 2.f + height * i / bands, y1 = 2.f + height * (i + 1) / bands;
      const float r0 = 2.2f - 0.9f * i / bands, r1 = 2.2f - 0.9f * (i + 1) / bands;
      b.setColor(i % 2 == 0 ? Color(0.85f, 0.85f, 0.82f, 1.f) : Color(0.7f, 0.08f, 0.08f, 1.f));
      // A separate loft per band keeps the colours apart; shared rings would have to carry both
      // white and red.
      std::vector<std::vector<Vec3>> rings(2);
      for (int k = 0; k < 12; ++k) {
        const float a = -2.f * engine::Mathf::kPi * k / 12.f;
        rings[0].push_back(Vec3(std::cos(a) * r0, y0, std::sin(a) * r0));
        rings[1].push_back(Vec3(std::cos(a) * r1, y1, std::sin(a) * r1));
      }
      ShapeBuilder::LoftOptions o;
      o.smooth = true;
      b.loft(rings, o);
    }
    // The top stacks without gaps: the gallery fills 26 to 26.3 m, lighthouseLamp the 3 m above
    // it, the cap 29.3 to 29.8 m and the tip the last 0.8 m. Changing one height means shifting
    // the parts above it.
    b.setColor(Color(0.1f, 0.1f, 0.1f, 1.f));
    b.cylinder(Vec3(0.f, 26.f, 0.f), 1.9f, 0.3f, 12);   // the gallery
    b.cylinder(Vec3(0.f, 29.3f, 0.f), 1.3f, 0.5f, 10);  // the cap
    b.cylinder(Vec3(0.f, 29.8f, 0.f), 0.5f, 0.8f, 8);
    return finish(b, "LighthouseTower");
  });
}

MeshPtr lighthouseLamp() {
  return cached("lighthouseLamp", [] {
    ShapeBuilder b;
    b.cylinder(Vec3(0.f, 26.3f, 0.f), 1.1f, 3.f, 10);
    // A mesh apart from the tower because it glows: its uvs all go to the lamp cell of the window
    // map.
    MeshPtr m = finish(b, "LighthouseLamp");
    for (Vec2& uv : m->uv) uv = materials::envLampUv();
    return m;
  });
}

MeshPtr lighthouseBeam() {
  return cached("beam", [] {
    // Two cones along +x and -x from the lamp, widening into the night; modelled
    // upright, as the beam's own frame is (it turns about its up axis).
    ShapeBuilder b;
    const float length = 160.f, spread = 9.f;
    for (float dir : {1.f, -1.f}) {
      std::vector<std::vector<Vec3>> rings(2);
      for (int k = 0; k < 8; ++k) {
        // The angle changes sign with dir, so the second cone is the first one turned half round
        // the up axis and not its mirror image, and both cones have the same winding.
        const float a = -2.f * engine::Mathf::kPi * k / 8.f * dir;
        rings[0].push_back(Vec3(dir * 0.8f, std::cos(a) * 0.6f, std::sin(a) * 0.6f));
        rings[1].push_back(Vec3(dir * length, std::cos(a) * spread, std::sin(a) * spread));
      }
      b.loft(rings, {});
    }
    MeshPtr m = b.build("LighthouseBeam");
    // Bright at the lamp, fading to nothing at the far end.
    m->colors.resize(m->vertices.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      // Brightness falls evenly with distance along x: about 0.5 at 80 m and 0 at 160 m. The clamp
      // keeps rounding at the far end from giving a negative colour.
      const float t = std::min(1.f, std::fabs(m->vertices[i].x) / length);
      m->colors[i] = Color(1.f - t, 1.f - t, 1.f - t, 1.f);
    }
    return m;
  });
}

MeshPtr lighthouseHalo() {
  return cached("halo", [] {
    auto m = engine::Mesh::create("LighthouseHalo");
    const float r = 3.5f;
    // A soft round glow: a fan whose rim fades out.
    const int sides = 16;
    // Vertex 0 is the bright centre and the rim follows as vertices 1 to 16. The rim is black
    // rather than transparent, which fades to nothing when the disc is drawn additively.
    m->vertices.push_back(Vec3(0.f));
    m->colors.push_back(Color(1.f, 0.9f, 0.6f, 1.f));
    for (int i = 0; i < sides; ++i) {
      const float a = 2.f * engine::Mathf::kPi * i / sides;
      m->vertices.push_back(Vec3(std::cos(a) * r, std::sin(a) * r, 0.f));
      m->colors.push_back(Color(0.f, 0.f, 0.f, 1.f));
    }
    for (int i = 0; i < sides; ++i) {
      // The remainder closes the fan: the last step joins vertex 16 to vertex 1. The order centre,
      // next, current makes the disc face -z.
      const auto a = static_cast<uint32_t>(1 + i), c = static_cast<uint32_t>(1 + (i + 1) % sides);
      m->triangles.insert(m->triangles.end(), {0u, c, a});
    }
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
  });
}

// Gives a level sheet centred on the origin with (cells + 1) squared vertices: 72 cells make 73 *
// 73 = 5329. cells must be above zero, since it divides the size. As nothing is cached, each
// caller may reshape its own sheet.
MeshPtr seaSheet(float size, int cells) {
  auto m = engine::Mesh::create("Sea");
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      m->vertices.push_back(Vec3(size * (static_cast<float>(i) / cells - 0.5f),
                                 size * (static_cast<float>(j) / cells - 0.5f), 0.f));
      // One uv unit per cell, so a repeating texture would start afresh on every square.
      m->uv.push_back(Vec2(static_cast<float>(i), static_cast<float>(j)));
    }
  // Vertices lie row by row, and a row has one more vertex than it has cells.
  const auto idx = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const uint32_t a = idx(i, j), b = idx(i + 1, j), c = idx(i + 1, j + 1), d = idx(i, j + 1);
      // Facing +z, the sheet's up.
      if (glm::dot(glm::cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]),
                   Vec3(0.f, 0.f, 1.f)) > 0.f)
        m->triangles.insert(m->triangles.end(), {a, b, c, a, c, d});
      else
        m->triangles.insert(m->triangles.end(), {a, c, b, a, d, c});
    }
  m->recalculateNormals();
  m->recalculateBounds();
  return m;
}

// Builds a closed ring of 72 upright quads, 5 degrees each, 520 m from `centre` and with their
// feet 20 m below it. The fixed seed gives the same skyline on each run.
MeshPtr silhouettes(const Vec3& centre) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  auto m = engine::Mesh::create("Silhouettes");
  // In the silhouettes' own frame: x-y level, z up.
  const Color hill(0.035f, 0.02f, 0.06f, 1.f);
  const int pieces = 72;
  const float radius = 520.f;
  for (int p = 0; p < pieces; ++p) {
    const float a0 = 2.f * engine::Mathf::kPi * p / pieces;
    const float a1 = 2.f * engine::Mathf::kPi * (p + 1) / pieces;
    // Pieces 0 to 5, 24 to 29 and 48 to 53 are city, 18 of the 72.
    const bool city = (p % 24) < 6;  // a stretch of skyline in every third of the ring
    // City heights spread evenly over 40 to 110 m. For hills the product of two draws leans toward
    // small values, so most stay near 50 m and few come close to 110 m.
    const float h0 = city ? 40.f + 70.f * unit(rng) : 50.f + 60.f * unit(rng) * unit(rng);
    // One height for both ends gives a city piece a flat top like a tower block; a hill's ridge
    // slopes between two draws.
    const float h1 = city ? h0 : 50.f + 60.f * unit(rng) * unit(rng);
    const Vec3 e0 = centre + Vec3(std::cos(a0) * radius, std::sin(a0) * radius, -20.f);
    const Vec3 e1 = centre + Vec3(std::cos(a1) * radius, std::sin(a1) * radius, -20.f);
    const Vec3 inward = -glm::normalize(Vec3(std::cos(a0 + a1), std::sin(a0 + a1), 0.f));
    signQuad(*m, e0 + Vec3(0.f, 0.f, h0), e1 + Vec3(0.f, 0.f, h1), e1, e0,
             {Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f)}, inward, hill);
    if (city)
      for (int w = 0; w < 10; ++w) {
        // A few lit windows on the towers.
        const float t = unit(rng), z = 8.f + (h0 - 12.f) * unit(rng);
        const Vec3 c = e0 + (e1 - e0) * t + Vec3(0.f, 0.f, z) + inward * 0.5f;
        const Vec3 along = glm::normalize(e1 - e0) * 1.6f;
        const Color lit =
            unit(rng) < 0.7f ? Color(0.6f, 0.42f, 0.24f, 1.f) : Color(0.3f, 0.5f, 0.65f, 1.f);
        signQuad(*m, c - along + Vec3(0, 0, 1.2f), c + along + Vec3(0, 0, 1.2f),
                 c + along - Vec3(0, 0, 1.2f), c - along - Vec3(0, 0, 1.2f),
                 {Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f)}, inward, lit);
      }
  }
  m->recalculateBounds();
  return m;
}

}  // namespace content::PropMeshes
