#include "content/pickups/CassetteMeshes.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/common/ShapeBuilder.h"
#include "content/pickups/CassettePalette.h"
#include "engine/core/Mathf.h"

namespace content {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

constexpr float kHalfWidth = 0.4f;    // metres
constexpr float kHalfHeight = 0.25f;  // metres
constexpr float kHalfDepth = 0.05f;   // metres
constexpr float kReelX = 0.17f;       // metres from the centre to a reel's axis
constexpr float kReelY = -0.01f;      // metres

// A triangle turned, if need be, to face along `outward`.
void triangleFacing(ShapeBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r,
                    const Vec3& outward) {
  if (glm::dot(glm::cross(q - p, r - p), outward) >= 0.f)
    b.triangle(p, q, r);
  else
    b.triangle(p, r, q);
}

// A flat outline (star-shaped about its first point's centre) extruded through z0..z1.
void prism(ShapeBuilder& b, const std::vector<Vec2>& outline, const Vec2& centre, float z0,
           float z1) {
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], c = outline[(i + 1) % n];
    triangleFacing(b, Vec3(centre, z1), Vec3(a, z1), Vec3(c, z1), Vec3(0.f, 0.f, 1.f));
    triangleFacing(b, Vec3(centre, z0), Vec3(a, z0), Vec3(c, z0), Vec3(0.f, 0.f, -1.f));
    const Vec2 edge = c - a;
    const Vec3 out(edge.y, -edge.x, 0.f);
    const Vec3 side = glm::dot(out, Vec3(a - centre, 0.f)) >= 0.f ? out : -out;
    b.quadFacing(Vec3(a, z0), Vec3(c, z0), Vec3(c, z1), Vec3(a, z1), side);
  }
}

std::vector<Vec2> star(const Vec2& centre, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = engine::Mathf::kPi * (0.5f + 0.2f * static_cast<float>(i));
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

// A disc about an axis along z, from z0 to z1.
void disc(ShapeBuilder& b, const Vec2& centre, float radius, float z0, float z1, int sides) {
  const Mat4 turn = glm::rotate(glm::translate(Mat4(1.f), Vec3(centre, 0.f)), glm::radians(-90.f),
                                Vec3(0.f, 1.f, 0.f));
  b.setPlacement(turn);
  b.lathe({{z0, 0.f}, {z0, radius}, {z1, radius}, {z1, 0.f}}, sides, false);
  b.resetPlacement();
}

// A ring of round tube about the z axis.
void torus(ShapeBuilder& b, float major, float minor, int around, int tube) {
  std::vector<std::vector<Vec3>> rings;
  for (int i = 0; i <= around; ++i) {
    const float a = 2.f * engine::Mathf::kPi * static_cast<float>(i) / static_cast<float>(around);
    const Vec3 radial(std::cos(a), std::sin(a), 0.f);
    std::vector<Vec3> ring;
    for (int j = 0; j < tube; ++j) {
      const float t = 2.f * engine::Mathf::kPi * static_cast<float>(j) / static_cast<float>(tube);
      ring.push_back(radial * (major + minor * std::cos(t)) + Vec3(0.f, 0.f, minor * std::sin(t)));
    }
    rings.push_back(ring);
  }
  ShapeBuilder::LoftOptions o;
  o.smooth = true;
  b.loft(rings, o);
}

// A zig-zag bolt in the face plane, as a thin strip of boxes.
void bolt(ShapeBuilder& b, const std::vector<Vec2>& points, float halfWidth, float halfDepth) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 d = points[i + 1] - points[i];
    const float len = glm::length(d);
    const Vec2 mid = 0.5f * (points[i] + points[i + 1]);
    Mat4 m = glm::translate(Mat4(1.f), Vec3(mid, 0.f));
    m = glm::rotate(m, std::atan2(d.y, d.x), Vec3(0.f, 0.f, 1.f));
    b.setPlacement(m);
    b.box(Vec3(0.f), Vec3(0.5f * len + halfWidth, halfWidth, halfDepth));
  }
  b.resetPlacement();
}

engine::MeshPtr makeShell(int kind) {
  ShapeBuilder b;
  const Color shell = cassettes::kKindColour[kind];
  const Color dark{0.05f, 0.05f, 0.06f, 1.f};
  const Color label{0.95f, 0.95f, 0.9f, 1.f};
  b.setColor(Color(shell.r * 0.8f, shell.g * 0.8f, shell.b * 0.8f, 1.f));
  b.box(Vec3(0.f), Vec3(kHalfWidth, kHalfHeight, kHalfDepth));
  // The head opening's lip at the bottom edge.
  b.box(Vec3(0.f, -kHalfHeight + 0.03f, 0.f), Vec3(0.26f, 0.05f, kHalfDepth + 0.012f));
  for (float side : {1.f, -1.f}) {
    const float z = side * (kHalfDepth + 0.004f);
    b.setColor(label);
    b.box(Vec3(0.f, 0.12f, z), Vec3(0.33f, 0.07f, 0.004f));
    b.setColor(dark);
    b.box(Vec3(0.f, kReelY, z), Vec3(0.22f, 0.06f, 0.005f));
  }
  b.setColor(dark);
  if (kind != 2)
    for (float x : {-kReelX, kReelX})
      disc(b, Vec2(x, kReelY), 0.045f, -kHalfDepth - 0.01f, kHalfDepth + 0.01f, 12);
  return b.build("CassetteShell" + std::to_string(kind));
}

engine::MeshPtr makeGlow(int kind) {
  ShapeBuilder b;
  b.setColor(Color(1.f));
  // A strip along the top of each face: every kind glows a little.
  for (float side : {1.f, -1.f})
    b.box(Vec3(0.f, 0.21f, side * (kHalfDepth + 0.006f)), Vec3(0.36f, 0.012f, 0.004f));
  switch (kind) {
    case 1: {  // the star label, jutting above the tape
      prism(b, star(Vec2(0.f, 0.2f), 0.24f, 0.1f), Vec2(0.f, 0.2f), -kHalfDepth - 0.03f,
            kHalfDepth + 0.03f);
      break;
    }
    case 2: {  // big glowing reels through the tape
      for (float x : {-kReelX, kReelX}) {
        disc(b, Vec2(x, kReelY), 0.11f, -kHalfDepth - 0.07f, kHalfDepth + 0.07f, 20);
      }
      break;
    }
    case 3: {  // the arc around the tape and its bolts
      torus(b, 0.56f, 0.035f, 40, 8);
      bolt(b, {{-0.62f, 0.2f}, {-0.5f, 0.06f}, {-0.64f, -0.04f}, {-0.5f, -0.2f}}, 0.022f, 0.022f);
      bolt(b, {{0.62f, -0.2f}, {0.5f, -0.06f}, {0.64f, 0.04f}, {0.5f, 0.2f}}, 0.022f, 0.022f);
      break;
    }
    default:
      break;
  }
  return b.build("CassetteGlow" + std::to_string(kind));
}

}  // namespace

engine::MeshPtr cassetteShellMesh(int kind) {
  static std::array<engine::MeshPtr, cassettes::kKinds> made;
  if (kind < 0 || kind >= cassettes::kKinds) kind = 0;
  if (!made[kind]) made[kind] = makeShell(kind);
  return made[kind];
}

engine::MeshPtr cassetteGlowMesh(int kind) {
  static std::array<engine::MeshPtr, cassettes::kKinds> made;
  if (kind < 0 || kind >= cassettes::kKinds) kind = 0;
  if (!made[kind]) made[kind] = makeGlow(kind);
  return made[kind];
}

}  // namespace content
