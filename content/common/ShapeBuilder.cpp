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

bool degenerate(const Vec3& a, const Vec3& b, const Vec3& c) {
  return glm::length(glm::cross(b - a, c - a)) < 1e-9f;
}

}  // namespace

void ShapeBuilder::setPlacement(const engine::Mat4& placement) {
  placement_ = placement;
  const engine::Mat3 linear(placement);
  normalMatrix_ = glm::transpose(glm::inverse(linear));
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
  vertices_.push_back(place(localPosition));
  normals_.push_back(placeNormal(localNormal));
  colors_.push_back(color_);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void ShapeBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (degenerate(a, b, c)) return;
  const Vec3 n = faceNormal(a, b, c);
  const uint32_t ia = addVertex(a, n), ib = addVertex(b, n), ic = addVertex(c, n);
  // A mirroring placement turns the winding over; swap to keep the face outward.
  if (mirrored_)
    triangles_.insert(triangles_.end(), {ia, ic, ib});
  else
    triangles_.insert(triangles_.end(), {ia, ib, ic});
}

void ShapeBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void ShapeBuilder::quadFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                              const Vec3& outward) {
  const Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
  if (glm::dot(n, outward) < 0.f)
    quad(a, d, c, b);
  else
    quad(a, b, c, d);
}

void ShapeBuilder::box(const Vec3& centre, const Vec3& half) {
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

void ShapeBuilder::loft(const std::vector<std::vector<Vec3>>& rings, const LoftOptions& options) {
  if (rings.size() < 2) return;
  const size_t n = rings.front().size();
  for (const auto& r : rings)
    if (r.size() != n) return;
  if (n < 2) return;
  const size_t segments = options.closed ? n : n - 1;

  if (!options.smooth) {
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        quad(rings[i][j], rings[i][k], rings[i + 1][k], rings[i + 1][j]);
      }
  } else {
    // Shared vertices; normals are the area-weighted sum of the faces around them.
    std::vector<Vec3> sum(rings.size() * n, Vec3(0.f));
    auto at = [&](size_t i, size_t j) { return i * n + j; };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        const Vec3 f = glm::cross(rings[i][k] - rings[i][j], rings[i + 1][j] - rings[i][j]) +
                       glm::cross(rings[i + 1][j] - rings[i + 1][k], rings[i][k] - rings[i + 1][k]);
        sum[at(i, j)] += f;
        sum[at(i, k)] += f;
        sum[at(i + 1, j)] += f;
        sum[at(i + 1, k)] += f;
      }
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < rings.size(); ++i)
      for (size_t j = 0; j < n; ++j) {
        const float len = glm::length(sum[at(i, j)]);
        addVertex(rings[i][j], len > 1e-12f ? sum[at(i, j)] / len : Vec3(0.f, 1.f, 0.f));
      }
    auto push = [&](size_t a, size_t b, size_t c) {
      const Vec3 &pa = rings[a / n][a % n], &pb = rings[b / n][b % n], &pc = rings[c / n][c % n];
      if (degenerate(pa, pb, pc)) return;
      const uint32_t ia = base + static_cast<uint32_t>(a), ib = base + static_cast<uint32_t>(b),
                     ic = base + static_cast<uint32_t>(c);
      if (mirrored_)
        triangles_.insert(triangles_.end(), {ia, ic, ib});
      else
        triangles_.insert(triangles_.end(), {ia, ib, ic});
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
      for (size_t j = 0; j < segments; ++j) {
        const size_t k = (j + 1) % n;
        push(at(i, j), at(i, k), at(i + 1, k));
        push(at(i, j), at(i + 1, k), at(i + 1, j));
      }
  }

  auto cap = [&](const std::vector<Vec3>& ring, bool reversed) {
    Vec3 centre(0.f);
    for (const Vec3& p : ring) centre += p;
    centre /= static_cast<float>(ring.size());
    for (size_t j = 0; j < segments; ++j) {
      const size_t k = (j + 1) % n;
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
  for (int k = 0; k <= sides; ++k) {
    const float phi = engine::Mathf::kPi * 2.f * static_cast<float>(k) / static_cast<float>(sides);
    std::vector<Vec3> ring;
    ring.reserve(profile.size());
    for (const Vec2& p : profile) ring.emplace_back(p.x, p.y * std::cos(phi), p.y * std::sin(phi));
    rings.push_back(std::move(ring));
  }
  // Consecutive angles are the loft's rings; the profile runs across them.
  LoftOptions options;
  options.closed = false;
  options.smooth = smooth;
  std::vector<std::vector<Vec3>> reversed(rings.rbegin(), rings.rend());
  loft(reversed, options);
}

engine::MeshPtr ShapeBuilder::build(const std::string& name) const {
  engine::MeshPtr mesh = engine::Mesh::create(name);
  mesh->vertices = vertices_;
  mesh->normals = normals_;
  mesh->colors = colors_;
  mesh->triangles = triangles_;
  mesh->uv.reserve(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    // Planar metres along the dominant face direction; enough for tiling noise.
    const Vec3& p = vertices_[i];
    const Vec3 n = glm::abs(normals_[i]);
    if (n.y >= n.x && n.y >= n.z)
      mesh->uv.emplace_back(p.x, p.z);
    else if (n.x >= n.z)
      mesh->uv.emplace_back(p.z, p.y);
    else
      mesh->uv.emplace_back(p.x, p.y);
  }
  mesh->recalculateBounds();
  mesh->markChanged();
  return mesh;
}

}  // namespace content
