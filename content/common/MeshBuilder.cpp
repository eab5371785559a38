/*
 * Appends flat-shaded faces to one mesh, with calls chained through the returned reference. Faces
 * never share vertices with each other, so the edges between them stay hard. Boxes are made of
 * rectangles, cylinders of quads and triangles; build works out the bounds and hands the mesh
 * over.
 */
#include "content/common/MeshBuilder.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

MeshBuilder& MeshBuilder::face(const Vec3& centre, const Vec3& normal, const Vec3& halfU,
                               float halfV, Vec2 uvScale, const Color& color) {
  engine::Mesh& m = *mesh_;
  const Vec3 n = glm::normalize(normal);
  // halfU must be non-zero and at right angles to the normal, or the rectangle leaves its plane.
  // For normal +y and halfU along +x, v comes out along +z.
  const Vec3 v = glm::normalize(glm::cross(halfU, n)) * halfV;
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const Vec3 corners[4] = {centre - halfU - v, centre - halfU + v, centre + halfU + v,
                           centre + halfU - v};
  const Vec2 uvs[4] = {{0.f, 0.f}, {0.f, uvScale.y}, {uvScale.x, uvScale.y}, {uvScale.x, 0.f}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(n);
    m.uv.push_back(uvs[i]);
    m.colors.push_back(color);
  }
  // cross(b - a, d - a) = 4 cross(v, u) points along n: clockwise seen from the front.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.triangles.push_back(base + i);
  return *this;
}

MeshBuilder& MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing,
                                   const Color& color) {
  engine::Mesh& m = *mesh_;
  Vec3 n = glm::cross(b - a, c - a);
  // Corners may come in either order: when the computed normal looks away from facing, the last
  // two indices are swapped. With a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal is -y, so
  // facing +y gives the order a, c, b.
  const bool flip = glm::dot(n, facing) < 0.f;
  if (flip) n = -n;
  // A triangle without area has no normal of its own and takes facing instead, which must then not
  // be zero.
  n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::normalize(facing);
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const Vec3& p : {a, b, c}) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(Vec2(p.x, p.z));
    m.colors.push_back(color);
  }
  m.triangles.push_back(base);
  m.triangles.push_back(base + (flip ? 2 : 1));
  m.triangles.push_back(base + (flip ? 1 : 2));
  return *this;
}

MeshBuilder& MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                               const Vec3& facing, const Color& color) {
  // The corners go round the outline; the halves share the diagonal from a to c.
  triangle(a, b, c, facing, color);
  return triangle(a, c, d, facing, color);
}

MeshBuilder& MeshBuilder::box(const Vec3& c, const Vec3& s, const Color& color, bool metreUv,
                              bool withBottom) {
  const Vec3 h = s * 0.5f;
  // With metreUv, a box of size (4, 3, 2) gets uvs up to 4 by 2 on its top; otherwise each face
  // runs 0 to 1.
  const auto uv = [&](float u, float v) { return metreUv ? Vec2(u, v) : Vec2(1.f); };
  face(c + Vec3(0, h.y, 0), {0, 1, 0}, {h.x, 0, 0}, h.z, uv(s.x, s.z), color);
  if (withBottom) face(c - Vec3(0, h.y, 0), {0, -1, 0}, {h.x, 0, 0}, h.z, uv(s.x, s.z), color);
  face(c + Vec3(h.x, 0, 0), {1, 0, 0}, {0, 0, h.z}, h.y, uv(s.z, s.y), color);
  face(c - Vec3(h.x, 0, 0), {-1, 0, 0}, {0, 0, -h.z}, h.y, uv(s.z, s.y), color);
  face(c + Vec3(0, 0, h.z), {0, 0, 1}, {-h.x, 0, 0}, h.y, uv(s.x, s.y), color);
  face(c - Vec3(0, 0, h.z), {0, 0, -1}, {h.x, 0, 0}, h.y, uv(s.x, s.y), color);
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& base, float radius, float height, int segments,
                                   const Color& color) {
  const Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * engine::Mathf::kPi * i / segments;
    const float a1 = 2.f * engine::Mathf::kPi * (i + 1) / segments;
    const Vec3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const Vec3 p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    // The direction of the segment's middle. It takes at least three segments: with two, the
    // opposite points cancel out.
    const Vec3 out = glm::normalize(p0 + p1);
    quad(base + p0, base + p1, top + p1, top + p0, out, color);
    triangle(top, top + p0, top + p1, {0, 1, 0}, color);
    triangle(base, base + p1, base + p0, {0, -1, 0}, color);
  }
  return *this;
}

// Returns the builder's own mesh, not a copy, so adding faces later changes what the caller holds.
engine::MeshPtr MeshBuilder::build() {
  mesh_->recalculateBounds();
  mesh_->markChanged();
  return mesh_;
}

}  // namespace content
