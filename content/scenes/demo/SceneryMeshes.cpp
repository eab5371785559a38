/*
 * Generates the demo's backdrop: a skyline of box towers, a flat sea grid and a tiling texture of
 * lit windows. The towers' texture coordinates are laid out for that texture's 16 by 16 cells. The
 * skyline and the windows each draw from a generator seeded by the caller, so a seed repeats its
 * result, and adding or moving a draw changes everything after it.
 */
#include "content/scenes/demo/SceneryMeshes.h"

#include <random>

#include "content/common/ShapeBuilder.h"

namespace content::SceneryMeshes {

using engine::Vec2;
using engine::Vec3;

engine::MeshPtr skyline(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  ShapeBuilder b;
  auto tower = [&](float x, float z, float w, float d, float h) {
    const Vec3 c(x, h * 0.5f, z);
    // One texture repeat holds 16 x 16 windows.
    const Vec2 cellsX(w / 64.f, h / 56.f), cellsZ(d / 64.f, h / 56.f);
    // A window cell is thus 4 m wide and 3.5 m high: a wall 32 m wide and 28 m high shows 8 by 8
    // windows. Towers have no face toward +z and no underside, so they are meant to be seen from
    // the low-z end.
    b.face(c + Vec3(0, 0, -d * 0.5f), {0, 0, -1}, {w * 0.5f, 0, 0}, h * 0.5f, cellsX);
    b.face(c + Vec3(-w * 0.5f, 0, 0), {-1, 0, 0}, {0, 0, -d * 0.5f}, h * 0.5f, cellsZ);
    b.face(c + Vec3(w * 0.5f, 0, 0), {1, 0, 0}, {0, 0, d * 0.5f}, h * 0.5f, cellsZ);
    // The zero repeat keeps rows of windows off the roof.
    b.face(c + Vec3(0, h * 0.5f, 0), {0, 1, 0}, {w * 0.5f, 0, 0}, d * 0.5f, {0.f, 0.f});
  };
  // Two rows: the front row lower, the back row taller.
  for (int row = 0; row < 2; ++row) {
    // The body advances z, by at least 14 + 4 = 18 metres a tower, so the loop ends.
    for (float z = 120.f + row * 40.f; z < 900.f;) {
      const float w = 14.f + unit(rng) * 22.f;
      const float d = 14.f + unit(rng) * 20.f;
      // The product of two draws favours low values, averaging a quarter: front towers average
      // about 30 m and reach at most 68, back ones about 67 and 150.
      const float h = (row == 0 ? 18.f : 40.f) + unit(rng) * unit(rng) * (row == 0 ? 50.f : 110.f);
      const float x = 150.f + row * 70.f + unit(rng) * 40.f;
      tower(x, z, w, d, h);
      z += w + 4.f + unit(rng) * 18.f;
    }
  }
  return b.build("skyline");
}

engine::MeshPtr seaGrid(float width, float length, int cells) {
  auto m = engine::Mesh::create("sea");
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // The cast avoids integer division; the fraction runs from -0.5 to 0.5, which centres the
      // sheet. `cells` must be at least 1.
      m->vertices.push_back(Vec3(width * (static_cast<float>(i) / cells - 0.5f), 0.f,
                                 length * (static_cast<float>(j) / cells - 0.5f)));
      m->uv.push_back(Vec2(static_cast<float>(i), static_cast<float>(j)));
    }
  // Vertices are stored row by row, cells + 1 to a row: with 4 cells, at(1, 2) is 2 * 5 + 1 = 11.
  const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Clockwise seen from above (+y).
      for (uint32_t k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        m->triangles.push_back(k);
    }
  m->recalculateNormals();
  // The waves move the sheet up and down; leave room for them in the bounds.
  m->vertices.push_back(Vec3(0.f, 3.f, 0.f));
  // These two points belong to no triangle and are never drawn. They come after the grid, leaving
  // its indices valid, and get normals and uv by hand to keep the arrays equally long.
  m->vertices.push_back(Vec3(0.f, -3.f, 0.f));
  m->normals.push_back(engine::kVecUp);
  m->normals.push_back(engine::kVecUp);
  m->uv.push_back(Vec2(0.f));
  m->uv.push_back(Vec2(0.f));
  // Must follow the two extra points, so that the box spans y from -3 to 3.
  m->recalculateBounds();
  m->markChanged();
  return m;
}

engine::TexturePtr windowTexture(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  auto t = std::make_shared<engine::Texture>();
  constexpr int kCells = 16, kCell = 8;  // cells per side, texels per cell
  t->width = t->height = kCells * kCell;
  t->repeat = true;
  t->rgba.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx) {
      const float r = unit(rng);
      float cr = 0.f, cg = 0.f, cb = 0.f;
      // The limits are cumulative: 22% of the windows are warm, 8% cool, 3% neon, and the
      // remaining 67% stay black.
      if (r < 0.22f) {
        cr = 1.f;
        cg = 0.72f;
        cb = 0.4f;
      }  // warm
      else if (r < 0.30f) {
        cr = 0.5f;
        cg = 0.85f;
        cb = 1.f;
      }  // cool
      else if (r < 0.33f) {
        cr = 1.f;
        cg = 0.25f;
        cb = 0.75f;
      }  // neon
      const float dim = 0.5f + 0.5f * unit(rng);
      // Lights 6 by 5 texels of each 8 by 8 cell; the rest keeps its zero fill and forms the wall
      // between windows.
      for (int y = 1; y < kCell - 2; ++y)
        for (int x = 1; x < kCell - 1; ++x) {
          // Four bytes per texel, row by row: cell (2, 1) at x = y = 1 starts at ((8 + 1) * 128 +
          // 16 + 1) * 4 = 4676.
          uint8_t* p = &t->rgba[((cy * kCell + y) * t->width + cx * kCell + x) * 4];
          p[0] = static_cast<uint8_t>(cr * dim * 255.f);
          p[1] = static_cast<uint8_t>(cg * dim * 255.f);
          p[2] = static_cast<uint8_t>(cb * dim * 255.f);
          p[3] = 255;
        }
    }
  return t;
}

}  // namespace content::SceneryMeshes
