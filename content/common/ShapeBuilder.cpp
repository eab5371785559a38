/*
 * Collects positions, normals, colours, uvs and triangle indices for one mesh, with every shape
 * passing through addVertex and addTriangle. Shapes are given in local space; the current
 * placement and colour are applied as each vertex is added, so changing them affects later shapes
 * only. The triangle, quad, box, loft and lathe calls rely on the order of their points, while
 * quadFacing, face and the ground calls take a direction to face. The result is copied out into a
 * new mesh at the end.
 */
#include "content/common/ShapeBuilder.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  return len > 1e-12f ? n / len : Vec3(0.f, 1.f, 0.f);
}

// Planar metres along the dominant face direction; enough for tiling noise.
Vec2 planarUv(const Vec3& p, const Vec3& normal) {
  // Drops the axis the face looks along: a floor uses x and z, a wall facing x uses z and y. Ties
  // go to y first, then x.
  const Vec3 n = glm::abs(normal);
  if (n.y >= n.x && n.y >= n.z) return Vec2(p.x, p.z);
  if (n.x >= n.z) return Vec2(p.z, p.y);
  return Vec2(p.x, p.y);
}

// The cross product's length is twice the area, so this catches triangles with an area below
// 5e-10.
bool degenerate(const Vec3& a, const Vec3& b, const Vec3& c) {
  return glm::length(glm::cross(b - a, c - a)) < 1e-9f;
}

}  // namespace

void ShapeBuilder::setPlacement(const engine::Mat4& placement) {
  placement_ = placement;
  const engine::Mat3 linear(placement);
  // Under uneven scale, normals need the inverse transpose: stretching x by 2 turns the normal
  // (1,1,0) into (0.5,1,0) before normalising, still at right angles to the surface. The placement
  // must be invertible.
  normalMatrix_ = glm::transpose(glm::inverse(linear));
  // One mirrored axis gives a negative determinant; two give a positive one and keep the winding.
  mirrored_ = glm::determinant(linear) < 0.f;
}

Vec3 ShapeBuilder::place(const Vec3& p) const {
  return Vec3(placement_ * engine::Vec4(p, 1.f));
}

Vec3 ShapeBuilder::placeNormal(const Vec3& n) const {
  const Vec3 m = normalMatrix_ * n;
  const float len = glm::length(m);
  return len > 1e-12f ? m / len : Vec3(0.f, 1.f, 0.f);
}

uint32_t ShapeBuilder::addVertex(const Vec3& localPosition, const Vec3& localNormal) {
  const uint32_t index = addVertex(localPosition, localNormal, Vec2(0.f));
  // The uv is filled in last because it is taken from the placed position and normal, so texture
  // density stays the same under any scale.
  uvs_.back() = planarUv(vertices_.back(), normals_.back());
  return index;
}

uint32_t ShapeBuilder::addVertex(const Vec3& localPosition, const Vec3& localNormal,
                                 const Vec2& uv) {
  // The four arrays grow together, one entry each, so one index fits them all.
  vertices_.push_back(place(localPosition));
  normals_.push_back(placeNormal(localNormal));
  colors_.push_back(color_);
  uvs_.push_back(uv);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void ShapeBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // A mirroring placement turns the winding over; swap to keep the face outward.
  if (mirrored_)
    triangles_.insert(triangles_.end(), {a, c, b});
  else
    triangles_.insert(triangles_.end(), {a, b, c});
}

void ShapeBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (degenerate(a, b, c)) return;
  const Vec3 n = faceNormal(a, b, c);
  const uint32_t ia = addVertex(a, n), ib = addVertex(b, n), ic = addVertex(c, n);
  addTriangle(ia, ib, ic);
}

void ShapeBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void ShapeBuilder::quadFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                              const Vec3& outward) {
  // Adding the normals of both halves gives a usable direction even for a bent quad or one with a
  // collapsed half.
  const Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
  if (glm::dot(n, outward) < 0.f)
    quad(a, d, c, b);
  else
    quad(a, b, c, d);
}

void ShapeBuilder::box(const Vec3& centre, const Vec3& half) {
  // The argument is half the size here, whereas faceBox takes the full size.
  const Vec3 lo = centre - half, hi = centre + half;
  const Vec3 p000(lo.x, lo.y, lo.z), p100(hi.x, lo.y, lo.z), p010(lo.x, hi.y, lo.z),
      p110(hi.x, hi.y, lo.z), p001(lo.x, lo.y, hi.z), p101(hi.x, lo.y, hi.z),
      p011(lo.x, hi.y, hi.z), p111(hi.x, hi.y, hi.z);
  quad(p100, p110, p111, p101);  // +x
  quad(p000, p001, p011, p010);  // -x
  quad(p010, p011, p111, p110);  // +y
  quad(p000, p100, p101, p001);  // -y
  quad(p001, p101, p111, p011);  // +z
  quad(p000, p010, p110, p100);  // -z
}

void ShapeBuilder::face(const Vec3& centre, const Vec3& normal, const Vec3& halfU, float halfV,
                        Vec2 uvScale) {
  const Vec3 n = glm::normalize(normal);
  // halfU must be non-zero and at right angles to the normal, or the corners leave the intended
  // plane.
  const Vec3 v = glm::normalize(glm::cross(halfU, n)) * halfV;
  const Vec3 corners[4] = {centre - halfU - v, centre - halfU + v, centre + halfU + v,
                           centre + halfU - v};
  const Vec2 uvs[4] = {{0.f, 0.f}, {0.f, uvScale.y}, {uvScale.x, uvScale.y}, {uvScale.x, 0.f}};
  uint32_t index[4];
  for (int i = 0; i < 4; ++i) index[i] = addVertex(corners[i], n, uvs[i]);
  // cross(b - a, d - a) = 4 cross(v, u) points along n: clockwise seen from the front.
  addTriangle(index[0], index[1], index[2]);
  addTriangle(index[0], index[2], index[3]);
}

void ShapeBuilder::faceBox(const Vec3& c, const Vec3& s, bool metreUv, bool withBottom) {
  const Vec3 h = s * 0.5f;
  const auto uv = [&](float u, float v) { return metreUv ? Vec2(u, v) : Vec2(1.f); };
  face(c + Vec3(0, h.y, 0), {0, 1, 0}, {h.x, 0, 0}, h.z, uv(s.x, s.z));
  if (withBottom) face(c - Vec3(0, h.y, 0), {0, -1, 0}, {h.x, 0, 0}, h.z, uv(s.x, s.z));
  face(c + Vec3(h.x, 0, 0), {1, 0, 0}, {0, 0, h.z}, h.y, uv(s.z, s.y));
  face(c - Vec3(h.x, 0, 0), {-1, 0, 0}, {0, 0, -h.z}, h.y, uv(s.z, s.y));
  face(c + Vec3(0, 0, h.z), {0, 0, 1}, {-h.x, 0, 0}, h.y, uv(s.x, s.y));
  face(c - Vec3(0, 0, h.z), {0, 0, -1}, {h.x, 0, 0}, h.y, uv(s.x, s.y));
}

void ShapeBuilder::groundTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing) {
  Vec3 n = glm::cross(b - a, c - a);
  // The flip is judged in local space and mirroring is handled afterwards by addTriangle, so the
  // two swaps do not interfere.
  const bool flip = glm::dot(n, facing) < 0.f;
  if (flip) n = -n;
  n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::normalize(facing);
  // The uv uses local x and z, not the placed position. Unlike triangle, this call keeps triangles
  // without area.
  const uint32_t ia = addVertex(a, n, Vec2(a.x, a.z));
  const uint32_t ib = addVertex(b, n, Vec2(b.x, b.z));
  const uint32_t ic = addVertex(c, n, Vec2(c.x, c.z));
  if (flip)
    addTriangle(ia, ic, ib);
  else
    addTriangle(ia, ib, ic);
}

void ShapeBuilder::groundQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                              const Vec3& facing) {
  groundTriangle(a, b, c, facing);
  groundTriangle(a, c, d, facing);
}

void ShapeBuilder::cylinder(const Vec3& base, float radius, float height, int segments) {
  const Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * engine::Mathf::kPi * i / segments;
    const float a1 = 2.f * engine::Mathf::kPi * (i + 1) / segments;
    const Vec3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    const Vec3 p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    // Needs three or more segments; with two, the opposite points cancel out.
    const Vec3 out = glm::normalize(p0 + p1);
    groundQuad(base + p0, base + p1, top + p1, top + p0, out);
    groundTriangle(top, top + p0, top + p1, {0, 1, 0});
    groundTriangle(base, base + p1, base + p0, {0, -1, 0});
  }
}

void ShapeBuilder::loft(const std::vector<std::vector<Vec3>>& rings, const LoftOptions& options) {
  // Fewer than two rings, rings of unequal size, or rings of one point add nothing and raise no
  // error.
  if (rings.size() < 2) return;
  const size_t n = rings.front().size();
  for (const auto& r : rings)
    if (r.size() != n) return;
  if (n < 2) return;
  // A closed ring of 8 points has 8 strips, an open one 7; k wraps to 0 just for the closing
  // strip.
  const size_t segments = options.closed ? n : n - 1;

  if (!options.smooth) {
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        // A strip faces along the cross product of the step to the next point and the step to the
        // next ring. Rings that advance along +z must therefore run from +x towards +y to face
        // outward.
        quad(rings[i][j], rings[i][k], rings[i + 1][k], rings[i + 1][j]);
      }
  } else {
    // Shared vertices; normals are the area-weighted sum of the faces around them.
    std::vector<Vec3> sum(rings.size() * n, Vec3(0.f));
    auto at = [&](size_t i, size_t j) { return i * n + j; };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        // The products are taken at opposite corners, so a strip collapsed at one end still adds a
        // normal. Left unnormalised, they make large faces weigh more.
        const Vec3 f = glm::cross(rings[i][k] - rings[i][j], rings[i + 1][j] - rings[i][j]) +
                       glm::cross(rings[i + 1][j] - rings[i + 1][k], rings[i][k] - rings[i + 1][k]);
        sum[at(i, j)] += f;
        sum[at(i, k)] += f;
        sum[at(i + 1, j)] += f;
        sum[at(i + 1, k)] += f;
      }
    // Earlier shapes may have filled the arrays already, so ring positions are offset by this to
    // become mesh indices.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < rings.size(); ++i)
      for (size_t j = 0; j < n; ++j) {
        const float len = glm::length(sum[at(i, j)]);
        addVertex(rings[i][j], len > 1e-12f ? sum[at(i, j)] / len : Vec3(0.f, 1.f, 0.f));
      }
    auto push = [&](size_t a, size_t b, size_t c) {
      // a / n is the ring and a % n the point: with 8 points to a ring, 19 is point 3 of ring 2.
      const Vec3 &pa = rings[a / n][a % n], &pb = rings[b / n][b % n], &pc = rings[c / n][c % n];
      if (degenerate(pa, pb, pc)) return;
      addTriangle(base + static_cast<uint32_t>(a), base + static_cast<uint32_t>(b),
                  base + static_cast<uint32_t>(c));
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        push(at(i, j), at(i, k), at(i + 1, k));
        push(at(i, j), at(i + 1, k), at(i + 1, j));
      }
  }

  auto cap = [&](const std::vector<Vec3>& ring, bool reversed) {
    // A fan from the average point, so the whole outline must be visible from there. For an open
    // ring the edge from last to first is left out. The fan has its own vertices, which keeps the
    // rim hard even on a smooth loft.
    Vec3 centre(0.f);
    for (const Vec3& p : ring) centre += p;
    centre /= static_cast<float>(ring.size());
    for (size_t j = 0; j < segments; ++j) {
      const size_t k = (j + 1) % n;
      // The two end caps look opposite ways, so the first ring's fan is wound in reverse.
      if (reversed)
        triangle(centre, ring[k], ring[j]);
      else
        triangle(centre, ring[j], ring[k]);
    }
  };
  if (options.capStart) cap(rings.front(), true);
  if (options.capEnd) cap(rings.back(), false);
}

void ShapeBuilder::lathe(const std::vector<Vec2>& profile, int sides, bool smooth) {
  if (profile.size() < 2 || sides < 3) return;
  std::vector<std::vector<Vec3>> rings;
  rings.reserve(static_cast<size_t>(sides) + 1);
  // One ring more than sides: the last repeats the first angle and closes the wall, since the loft
  // does not join its ends.
  for (int k = 0; k <= sides; ++k) {
    const float phi = engine::Mathf::kPi * 2.f * static_cast<float>(k) / static_cast<float>(sides);
    std::vector<Vec3> ring;
    ring.reserve(profile.size());
    // The profile's x runs along the axis and its y is the radius; angle 0 points to +y.
    for (const Vec2& p : profile) ring.emplace_back(p.x, p.y * std::cos(phi), p.y * std::sin(phi));
    rings.push_back(std::move(ring));
  }
  // Consecutive angles are the loft's rings; the profile runs across them.
  LoftOptions options;
  options.closed = false;
  options.smooth = smooth;
  // Reversing the angles makes a profile that runs towards +x face away from the axis; one running
  // towards -x faces inward.
  std::vector<std::vector<Vec3>> reversed(rings.rbegin(), rings.rend());
  loft(reversed, options);
}

// Copies the arrays, so the builder can go on growing and build again without touching earlier
// meshes.
engine::MeshPtr ShapeBuilder::build(const std::string& name) const {
  engine::MeshPtr mesh = engine::Mesh::create(name);
  mesh->vertices = vertices_;
  mesh->normals = normals_;
  mesh->colors = colors_;
  mesh->triangles = triangles_;
  mesh->uv = uvs_;
  mesh->recalculateBounds();
  mesh->markChanged();
  return mesh;
}

}  // namespace content
