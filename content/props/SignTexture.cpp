/*
 * Paints the roadside lettering into one texture, a strip of equal rows with one sign text in
 * each. The list of rows is the base for everything else: a row's index selects its ink, its place
 * in the strip and the texture coordinates a sign face needs. The strip is painted on the first
 * request and kept, panels first and letters over them, so signs still have their colours when the
 * font is missing.
 */
#include "content/props/SignTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontMissing.h"
#include "engine/ui/Utf8.h"

namespace content::signs {

namespace {

using engine::Color;

// The sizes depend on each other: a row of 64 texels loses 4 to the edge at top and bottom, which
// leaves 56 for glyphs of 46.
constexpr int kWidth = 512;      // texels across a row
constexpr int kRowHeight = 64;   // texels: kWidth / kRowAspect
constexpr int kTextPixels = 46;  // glyph size in texels

struct Palette {
  Color background, text, edge;
};

// Only billboards use the index, which must not be negative. Three inks repeat, so row 3 has the
// same ink as row 0.
Palette paletteOf(Look look, int index) {
  switch (look) {
    case Look::RoadSign:  // reflective white on motorway green
      return {{0.02f, 0.16f, 0.08f, 1.f}, {0.78f, 0.8f, 0.76f, 1.f}, {0.7f, 0.72f, 0.7f, 1.f}};
    case Look::Station:
      return {{0.05f, 0.02f, 0.08f, 1.f}, {1.f, 0.85f, 0.35f, 1.f}, {1.f, 0.3f, 0.6f, 1.f}};
    case Look::Billboard:
    default: {
      // Alternating ink, so two boards side by side differ.
      const Color inks[] = {
          {1.f, 0.35f, 0.8f, 1.f}, {0.3f, 0.95f, 1.f, 1.f}, {1.f, 0.8f, 0.4f, 1.f}};
      return {{0.03f, 0.02f, 0.09f, 1.f}, inks[index % 3], {0.2f, 0.1f, 0.3f, 1.f}};
    }
  }
}

// Fills up to but not including x1 and y1. Only x1 is cut to the texture; the caller must keep y1
// within its height. Colours are clamped and then cut to whole bytes, so 0.35 becomes 89.
void fill(std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, const Color& c) {
  for (int y = std::max(0, y0); y < y1; ++y)
    for (int x = std::max(0, x0); x < std::min(x1, kWidth); ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f);
      p[3] = 255;
    }
}

// Writes `text` centred in the row whose top is `top`, blending the ink over
// the background by each glyph's coverage.
void writeText(std::vector<uint8_t>& rgba, int top, const std::string& text, const Palette& p) {
  engine::Font& font = engine::Font::get(engine::Font::kDisplay);
  const std::u32string codes = engine::DecodeUtf8(text);
  float width = 0.f;
  for (char32_t c : codes) width += font.glyph(c, kTextPixels).advance;
  // Long texts shrink to leave 12 texels free at either side, and short ones are never enlarged. A
  // width of 610 gives a scale of 0.8, so the text takes 488 texels and the pen starts at 12. The
  // lower bound of 1 avoids a division by zero for an empty text.
  const float scale = std::min(1.f, (kWidth - 24.f) / std::max(width, 1.f));
  const float baseline = static_cast<float>(top) + 0.5f * kRowHeight + 0.36f * kTextPixels;
  float pen = 0.5f * (kWidth - width * scale);
  for (char32_t c : codes) {
    const engine::Glyph& g = font.glyph(c, kTextPixels);
    // A glyph with nothing to draw, such as a space, is skipped here, but the pen still advances
    // below.
    if (g.page && g.width > 0) {
      const int px = static_cast<int>(std::lround(g.uvMin.x * g.page->width));
      const int py = static_cast<int>(std::lround(g.uvMin.y * g.page->height));
      const int outW = std::max(1, static_cast<int>(g.width * scale));
      const int outH = std::max(1, static_cast<int>(g.height * scale));
      const int ox = static_cast<int>(pen + g.left * scale);
      const int oy = static_cast<int>(baseline - g.top * scale);
      for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
          const int tx = ox + x, ty = oy + y;
          // Clips to this row as well as to the texture, so a tall glyph cannot mark the
          // neighbouring sign.
          if (tx < 0 || tx >= kWidth || ty < top || ty >= top + kRowHeight) continue;
          // Takes the nearest source texel: at scale 0.8, output column 7 reads glyph column 8.
          const int sx = px + static_cast<int>(x / scale), sy = py + static_cast<int>(y / scale);
          // The font page is read as one byte of coverage per texel, hence no factor of four as in
          // the target.
          const float cover = g.page->rgba[static_cast<size_t>(sy) * g.page->width + sx] / 255.f;
          uint8_t* d = &rgba[(static_cast<size_t>(ty) * kWidth + tx) * 4];
          const float ink[3] = {p.text.r, p.text.g, p.text.b};
          for (int k = 0; k < 3; ++k)
            d[k] = static_cast<uint8_t>(d[k] + (ink[k] * 255.f - d[k]) * cover);
        }
    }
    pen += g.advance * scale;
  }
}

}  // namespace

// A row is known elsewhere by its position, so inserting or reordering entries moves texture
// coordinates and changes billboard inks. The texture's height follows the count: 14 rows make 896
// texels.
const std::vector<SignRow>& rows() {
  static const std::vector<SignRow> all = {
      {"DRIVE ALL NIGHT", Look::Billboard},
      {"TAPE DECK DREAMS", Look::Billboard},
      {"THE SUNSET NEVER ENDS", Look::Billboard},
      {"REWIND THE ROAD", Look::Billboard},
      {"CHROME & PALMS MOTEL", Look::Billboard},
      {"STAY TUNED  88.8 FM", Look::Billboard},
      {"NEON HEARTS DINER", Look::Billboard},
      {"LIGHTHOUSE  2 KM", Look::RoadSign},
      {"HARBOUR  9 KM", Look::RoadSign},
      {"BAYSIDE  14 KM", Look::RoadSign},
      {"PALM BEACH  27 KM", Look::RoadSign},
      {"SUNSET CITY  41 KM", Look::RoadSign},
      {"FUEL  24 H", Look::Station},
      {"DINER  OPEN", Look::Station},
  };
  return all;
}

// Indices into rows(), in ascending order; empty when no row has this look.
std::vector<int> rowsOf(Look look) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(rows().size()); ++i)
    if (rows()[i].look == look) out.push_back(i);
  return out;
}

// Row 0 is at v 0 and v grows downwards. With 14 rows, row 1 runs from 64.5/896 to 127.5/896.
void rowRange(int index, float& vTop, float& vBottom) {
  const float n = static_cast<float>(rows().size());
  // Half a texel in from each edge: no bleeding from the neighbouring row.
  const float texel = 0.5f / (n * kRowHeight);
  vTop = static_cast<float>(index) / n + texel;
  vBottom = static_cast<float>(index + 1) / n - texel;
}

engine::TexturePtr texture() {
  // Built once, by the first call, so a font that is missing then leaves the letters out for the
  // rest of the run.
  static const engine::TexturePtr t = [] {
    auto tex = std::make_shared<engine::Texture>();
    const int n = static_cast<int>(rows().size());
    tex->width = kWidth;
    tex->height = n * kRowHeight;
    tex->rgba.assign(static_cast<size_t>(tex->width) * tex->height * 4, 0);
    bool lettered = true;
    for (int i = 0; i < n; ++i) {
      const Palette p = paletteOf(rows()[i].look, i);
      const int top = i * kRowHeight;
      // Order matters: the edge colour covers the whole row, then the background covers all but a
      // border of 4 texels.
      fill(tex->rgba, 0, top, kWidth, top + kRowHeight, p.edge);
      fill(tex->rgba, 4, top + 4, kWidth - 4, top + kRowHeight - 4, p.background);
      if (!lettered) continue;
      try {
        writeText(tex->rgba, top, rows()[i].text, p);
      } catch (const engine::FontMissing& missing) {
        // Signs without letters still read as signs; the HUD reports the font itself.
        engine::Log::warning(std::string("roadside signs are blank: ") + missing.what());
        // Stops further attempts, so the warning is logged once while the remaining rows still get
        // their panels.
        lettered = false;
      }
    }
    return tex;
  }();
  return t;
}

}  // namespace content::signs
