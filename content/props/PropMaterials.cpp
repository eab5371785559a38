/*
 * Builds the shared materials of the roadside props and paints in code the two emission maps that
 * make windows, lamps and canopy panels glow. Each material getter keeps its result in a static
 * made on the first call, so later calls return the same object and a change made through one
 * pointer shows on everything that uses it. Windows and lamp globes share one map: windowLights
 * keeps its first cell for the globes and envLampUv points into that cell.
 */
#include "content/props/PropMaterials.h"

#include <random>

#include "content/props/SignTexture.h"

namespace content::materials {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::ShaderKind;
using engine::TexturePtr;

namespace {

constexpr int kCellTexels = 8;  // texels per window cell

// Writes one cell of the map. A window covers x 1 to 6 and y 1 to 5 of the 8 texels, and what it
// leaves untouched stays black as its frame. A whole cell is filled to its edges. The channels of
// c must lie in 0 to 1, since a larger value would not fit a byte.
void paint(engine::Texture& t, int cx, int cy, const Color& c, bool wholeCell) {
  const int inset = wholeCell ? 0 : 1;
  for (int y = inset; y < kCellTexels - (wholeCell ? 0 : 2); ++y)
    for (int x = inset; x < kCellTexels - inset; ++x) {
      uint8_t* p = &t.rgba[((cy * kCellTexels + y) * t.width + cx * kCellTexels + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255.f);
      p[1] = static_cast<uint8_t>(c.g * 255.f);
      p[2] = static_cast<uint8_t>(c.b * 255.f);
      p[3] = 255;
    }
}

// Lit and dark windows, warm mostly, a few cool and a few neon; the first cell
// is solid lamp light for the globes.
TexturePtr windowLights() {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = kWindowCells * kCellTexels;
  t->repeat = true;
  // Nearest sampling keeps the panes' edges hard and stops neighbouring cells from bleeding into
  // each other.
  t->filterLinear = false;
  t->rgba.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
  // The fixed seed lights the same windows on each run.
  std::mt19937 rng(21);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int cy = 0; cy < kWindowCells; ++cy)
    for (int cx = 0; cx < kWindowCells; ++cx) {
      if (cx == 0 && cy == 0) {
        paint(*t, 0, 0, Color(1.f, 0.78f, 0.5f, 1.f), true);
        continue;
      }
      // r picks the kind: below 0.34 warm, the next 0.10 cool, the next 0.04 neon, which leaves
      // about 52 percent dark. The dimming stays between 0.55 and 1, so it never lifts a channel
      // past 1.
      const float r = unit(rng), dim = 0.55f + 0.45f * unit(rng);
      Color c(0.02f, 0.02f, 0.03f, 1.f);
      if (r < 0.34f)
        c = Color(1.f, 0.7f, 0.38f, 1.f) * dim;
      else if (r < 0.44f)
        c = Color(0.55f, 0.8f, 1.f, 1.f) * dim;
      else if (r < 0.48f)
        c = Color(1.f, 0.3f, 0.75f, 1.f) * dim;
      paint(*t, cx, cy, c, false);
    }
  return t;
}

// Rows of light panels under a canopy.
TexturePtr canopyPanels() {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = 32;
  t->repeat = true;
  t->rgba.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      // The pattern repeats every 16 texels, so the 32 by 32 map holds four panels. Each is lit
      // for x 3 to 12 and y 6 to 9, which is 10 by 4 texels.
      const bool panel = (x % 16) > 2 && (x % 16) < 13 && (y % 16) > 5 && (y % 16) < 10;
      uint8_t* p = &t->rgba[(y * t->width + x) * 4];
      p[0] = panel ? 235 : 6;
      p[1] = panel ? 240 : 6;
      p[2] = panel ? 255 : 10;
      p[3] = 255;
    }
  return t;
}

}  // namespace

MaterialPtr envMat() {
  static const MaterialPtr m = [] {
    MaterialPtr e = Material::create("EnvMat", ShaderKind::Lit);
    e->setColor("_Color", Color(0.16f, 0.15f, 0.17f, 1.f));
    e->setFloat("_Glossiness", 0.5f);
    // The night's lamp level; the time of day sets it from then on.
    e->setColor("_EmissionColor", Color(1.f / 1.3f, 1.f / 1.4f, 1.f / 1.4f, 1.f));
    e->setTexture("_EmissionMap", windowLights());
    return e;
  }();
  return m;
}

engine::Vec2 envLampUv() {
  const float cell = 1.f / static_cast<float>(kWindowCells);
  // The middle of the first cell, 0.5 / 16 = 0.03125, lies 4 texels from the cell's edges, so a
  // sample there stays clear of the windows next to it.
  return engine::Vec2(0.5f * cell, 0.5f * cell);
}

MaterialPtr gasStatMat() {
  static const MaterialPtr m = [] {
    MaterialPtr g = Material::create("GasStatMat", ShaderKind::Lit);
    g->setColor("_Color", Color(0.7f, 0.72f, 0.75f, 1.f));
    g->setFloat("_Glossiness", 0.3f);
    // The map's bytes stop at 1, so the panels get their extra brightness from this factor.
    g->setColor("_EmissionColor", Color(1.5f, 1.5f, 1.5f, 1.f));
    g->setTexture("_EmissionMap", canopyPanels());
    return g;
  }();
  return m;
}

MaterialPtr propBody() {
  static const MaterialPtr m = [] {
    MaterialPtr b = Material::create("PropBody", ShaderKind::Lit);
    b->setColor("_Color", Color(1.f));
    b->setFloat("_Glossiness", 0.18f);
    return b;
  }();
  return m;
}

MaterialPtr propDark() {
  static const MaterialPtr m = [] {
    MaterialPtr d = Material::create("PropDark", ShaderKind::Unlit);
    d->setColor("_Color", Color(0.32f, 0.3f, 0.38f, 1.f));  // as the night leaves them
    return d;
  }();
  return m;
}

MaterialPtr propNeon() {
  static const MaterialPtr m = [] {
    MaterialPtr n = Material::create("PropNeon", ShaderKind::Unlit);
    n->setColor("_Color", Color(2.6f, 2.6f, 2.6f, 1.f));  // over the bloom's threshold
    return n;
  }();
  return m;
}

MaterialPtr propSigns() {
  static const MaterialPtr m = [] {
    MaterialPtr s = Material::create("PropSigns", ShaderKind::Unlit);
    s->setColor("_Color", Color(1.f));
    s->setTexture("_MainTex", signs::texture());
    return s;
  }();
  return m;
}

MaterialPtr seaWater() {
  static const MaterialPtr m = [] {
    MaterialPtr w = Material::create("SeaWater", ShaderKind::Lit);
    w->setColor("_Color", Color(0.02f, 0.05f, 0.09f, 1.f));
    w->setFloat("_Glossiness", 0.92f);
    return w;
  }();
  return m;
}

MaterialPtr lighthouseBeam() {
  static const MaterialPtr m = [] {
    MaterialPtr b = Material::create("LighthouseBeam", ShaderKind::Unlit);
    b->setColor("_Color", Color(0.45f, 0.42f, 0.3f, 1.f));
    // Black adds nothing in additive blending, so the beam's mesh can fade out through its vertex
    // colours while alpha stays at 1.
    b->blend = engine::MaterialBlend::Additive;
    b->doubleSided = true;
    return b;
  }();
  return m;
}

MaterialPtr silhouette() {
  static const MaterialPtr m = [] {
    MaterialPtr s = Material::create("Silhouette", ShaderKind::Unlit);
    s->setColor("_Color", Color(1.f));
    return s;
  }();
  return m;
}

}  // namespace content::materials
