/*
 * Builds and checks triangle meshes held as parallel arrays. Normals and bounds are derived from
 * the positions on request, so they go stale when vertices are edited until they are recalculated.
 * Combining validates and counts all parts first, then appends them, so a refused part leaves no
 * half-built mesh behind.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

MeshPtr Mesh::create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

void Mesh::clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds_ = {};
  markChanged();
}

void Mesh::recalculateNormals() {
  // Starts from zero because each triangle adds to its corners below, and also gives new vertices
  // their entry.
  normals.assign(vertices.size(), Vec3(0.f));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // A triangle with an index out of range is skipped rather than read past the array.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise seen from the front, as the engine's left-handed axes make it.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is left unnormalised, so its length, twice the triangle's area, makes
    // large faces weigh more. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1), towards a viewer
    // looking along +z.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex in no triangle, or whose faces cancel out, has no direction to normalise; dividing
    // would give NaN.
    n = len > 1e-12f ? n / len : kVecUp;
  }
  markChanged();
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

bool Mesh::valid() const {
  const size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!uv.empty() && uv.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (triangles.size() % 3 != 0) return false;
  for (uint32_t i : triangles)
    if (i >= n) return false;
  return true;
}

bool Mesh::combineMeshes(const std::vector<CombineInstance>& parts) {
  clear();
  // First pass: the total guards the limit before memory is reserved, and the flags tell which
  // optional arrays the result needs.
  size_t total = 0;
  bool anyNormals = false, anyUv = false, anyColors = false;
  for (const CombineInstance& p : parts) {
    if (!p.mesh) continue;
    if (!p.mesh->valid()) {
      Log::error("Mesh.combineMeshes: part '" + p.mesh->name + "' has mismatched arrays");
      return false;
    }
    total += p.mesh->vertices.size();
    anyNormals |= !p.mesh->normals.empty();
    anyUv |= !p.mesh->uv.empty();
    anyColors |= !p.mesh->colors.empty();
  }
  if (total > kMaxVertices) {
    Log::error("Mesh.combineMeshes: " + std::to_string(total) + " vertices exceed the limit of " +
               std::to_string(kMaxVertices) + " for '" + name + "'");
    return false;
  }
  vertices.reserve(total);
  for (const CombineInstance& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Indices are local to their part: after 100 vertices, index 3 becomes 103. The limit checked
    // above keeps this within 32 bits.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Keeps normals perpendicular to their surface under uneven scaling, where the plain matrix
    // would tilt them.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(p.transform)));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      vertices.push_back(Vec3(p.transform * Vec4(m.vertices[i], 1.f)));
      if (anyNormals)
        normals.push_back(m.normals.empty() ? kVecUp : glm::normalize(normalMatrix * m.normals[i]));
      if (anyUv) uv.push_back(m.uv.empty() ? Vec2(0.f) : m.uv[i]);
      if (anyColors) colors.push_back(m.colors.empty() ? Color(1.f) : m.colors[i]);
    }
    // A mirroring transform turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(Mat3(p.transform)) < 0.f;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      triangles.push_back(base + m.triangles[i]);
      // When mirrored, corners 0, 1, 2 are written as 0, 2, 1.
      triangles.push_back(base + m.triangles[i + (mirrored ? 2 : 1)]);
      triangles.push_back(base + m.triangles[i + (mirrored ? 1 : 2)]);
    }
  }
  recalculateBounds();
  markChanged();
  return true;
}

}  // namespace engine
