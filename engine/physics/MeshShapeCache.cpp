/*
 * Hands out one shared shape per mesh content and scale, and has MeshCollider build it only when
 * no entry matches. A hit moves its entry to the back of the list; a miss evicts idle entries from
 * the front, then appends. Shared ownership doubles as the usage count: a shape held by the cache
 * alone is idle.
 */
#include "engine/physics/MeshShapeCache.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

// FNV-1a over the bytes that make the shape; a match is still compared in full.
uint64_t mix(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Scale stays out of the hash because it is matched with a tolerance, and nearly equal scales
// would hash differently.
uint64_t meshHash(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                  bool convex) {
  uint64_t h = 14695981039346656037ull;
  const unsigned char flag = convex ? 1 : 0;
  h = mix(h, &flag, 1);
  h = mix(h, vertices.data(), vertices.size() * sizeof(Vec3));
  return mix(h, indices.data(), indices.size() * sizeof(uint32_t));
}

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // Empty vectors skip memcmp, since their data() may be null.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A world scale worked out through a turned parent carries rounding noise; a shape
// that much larger or smaller is the same shape.
bool sameScale(const Vec3& a, const Vec3& b) {
  // Relative above 1, absolute below: 200 may differ by 0.002, 0.5 by 0.00001.
  constexpr float kTolerance = 1e-5f;  // relative
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > kTolerance * std::max(1.f, std::fabs(a[i]))) return false;
  return true;
}

}  // namespace

std::shared_ptr<btCollisionShape> MeshShapeCache::shape(const std::vector<Vec3>& vertices,
                                                        const std::vector<uint32_t>& indices,
                                                        bool convex, const Vec3& scale) {
  const uint64_t hash = meshHash(vertices, indices, convex);
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.hash != hash || e.convex != convex || !sameScale(e.scale, scale) ||
        !sameBytes(e.vertices, vertices) || !sameBytes(e.indices, indices))
      continue;
    // Copied out first, because the move and erase below leave e unusable.
    std::shared_ptr<btCollisionShape> found = e.shape;
    if (i + 1 != entries_.size()) {
      Entry moved = std::move(e);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      entries_.push_back(std::move(moved));
    }
    return found;
  }
  // Runs before the new entry joins, trimming idle ones to at most 63, so an entry nobody holds
  // yet makes 64.
  dropUnused();
  Entry e;
  e.hash = hash;
  e.convex = convex;
  e.scale = scale;
  e.vertices = vertices;
  e.indices = indices;
  e.shape = MeshCollider::buildShape(vertices, indices, convex, scale);
  entries_.push_back(std::move(e));
  return entries_.back().shape;
}

void MeshShapeCache::dropUnused() {
  size_t unused = 0;
  for (const Entry& e : entries_) unused += e.shape.use_count() == 1;
  for (size_t i = 0; i < entries_.size() && unused >= kUnusedKept;) {
    if (entries_[i].shape.use_count() == 1) {
      // Erasing shifts the next entry into slot i, so i must not advance.
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      --unused;
    } else {
      ++i;
    }
  }
}

}  // namespace engine
