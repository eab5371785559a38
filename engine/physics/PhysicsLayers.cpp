/*
 * Keeps one process-wide matrix with a 32-bit row per layer. Writes bump a revision, which a
 * physics world compares with its own copy when it resolves. Layers out of range are ignored by
 * writes and touch nothing in reads.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

namespace engine {
namespace {

struct Matrix {
  std::array<uint32_t, PhysicsLayers::kLayerCount> rows;
  uint64_t revision = 0;
  Matrix() { rows.fill(PhysicsLayers::kAllLayers); }
};

Matrix& matrix() {
  static Matrix m;
  return m;
}

bool valid(int layer) {
  return layer >= 0 && layer < PhysicsLayers::kLayerCount;
}

}  // namespace

void PhysicsLayers::setCollision(int layerA, int layerB, bool collide) {
  if (!valid(layerA) || !valid(layerB)) return;
  Matrix& m = matrix();
  // Both rows are written: parting layers 0 and 3 clears bit 3 of row 0 and bit 0 of row 3.
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (collide) {
    m.rows[layerA] |= bitB;
    m.rows[layerB] |= bitA;
  } else {
    m.rows[layerA] &= ~bitB;
    m.rows[layerB] &= ~bitA;
  }
  ++m.revision;
}

bool PhysicsLayers::collides(int layerA, int layerB) {
  if (!valid(layerA) || !valid(layerB)) return false;
  return (matrix().rows[layerA] >> layerB) & 1u;
}

uint32_t PhysicsLayers::mask(int layer) {
  return valid(layer) ? matrix().rows[layer] : 0u;
}

uint64_t PhysicsLayers::revision() {
  return matrix().revision;
}

void PhysicsLayers::reset() {
  Matrix& m = matrix();
  m.rows.fill(kAllLayers);
  ++m.revision;
}

}  // namespace engine
