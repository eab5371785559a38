/*
 * Loads font faces with FreeType and packs their glyphs, one byte of coverage per pixel, into
 * atlas pages. Font::get finds or opens a face and keeps one Font per name; glyph() looks in that
 * font's cache and on a miss calls rasterise, which renders the bitmap and copies it onto the last
 * page. Faces, fonts and the search root live in one shared Library without a lock, so use it from
 * one thread at a time.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/FontMissing.h"

namespace engine {
namespace {

struct FaceFile {
  const char* name;
  const char* path;     // below the search root
  const char* package;  // the Debian package that installs it
};

// get() uses kRegular for unknown names and opens it behind every face, so its row has to stay:
// without it the lookup returns null.
constexpr FaceFile kFaces[] = {
    {Font::kDisplay, "opentype/bebas-neue/BebasNeue-Regular.otf", "fonts-bebas-neue"},
    {Font::kRegular, "truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"DejaVu Sans Bold", "truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
};
constexpr int kPadding = 1;  // pixels between glyphs in a page

struct Library {
  FT_Library ft = nullptr;
  std::string root = "/usr/share/fonts";
  std::map<std::string, std::unique_ptr<Font>> fonts;
  std::map<std::string, FT_Face> faces;
  bool warnedUnknown = false;
};

Library& lib() {
  static Library l;
  return l;
}

FT_Face openFace(const FaceFile& f) {
  Library& l = lib();
  auto it = l.faces.find(f.name);
  if (it != l.faces.end()) return it->second;
  const std::string path = l.root + "/" + f.path;
  if (!std::filesystem::exists(path))
    throw FontMissing(std::string("font file ") + path +
                      " is missing: install the Debian package " + f.package);
  if (!l.ft && FT_Init_FreeType(&l.ft)) throw FontMissing("FreeType could not start");
  FT_Face face = nullptr;
  if (FT_New_Face(l.ft, path.c_str(), 0, &face))
    throw FontMissing(std::string("font file ") + path +
                      " cannot be read: reinstall the Debian package " + f.package);
  l.faces[f.name] = face;
  return face;
}

const FaceFile* faceFile(const std::string& name) {
  for (const FaceFile& f : kFaces)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

Font& Font::get(const std::string& requested) {
  Library& l = lib();
  auto it = l.fonts.find(requested);
  if (it != l.fonts.end()) return *it->second;
  const FaceFile* file = faceFile(requested);
  if (!file) {
    if (!l.warnedUnknown) Log::warning("no font named '" + requested + "'; using " + kRegular);
    l.warnedUnknown = true;
    return get(kRegular);
  }
  FT_Face face = openFace(*file);
  // The regular face stands behind every font, so its missing file throws even when another face
  // was asked for. For the regular font both handles are the same.
  FT_Face fallback = openFace(*faceFile(kRegular));
  std::unique_ptr<Font> f(new Font(requested, face, fallback));
  Font& ref = *f;
  l.fonts[requested] = std::move(f);
  return ref;
}

void Font::setSearchRoot(const std::string& root) {
  // Faces are cached by name, not path, so the old ones must go or they would still be returned
  // under the new root.
  releaseAll();
  lib().root = root;
}

void Font::releaseAll() {
  Library& l = lib();
  // Fonts hold raw FT_Face handles, so they go before the faces are closed. References handed out
  // by get() dangle after this.
  l.fonts.clear();
  for (auto& [name, face] : l.faces) FT_Done_Face(face);
  l.faces.clear();
  l.warnedUnknown = false;
}

int Font::rasterSize(float pixels) {
  const int p = static_cast<int>(std::lround(pixels));
  if (p <= 0) return 0;
  if (p <= 32) return p;
  const int step = p <= 96 ? 4 : 8;
  // Rounds to the nearest step: 50 becomes 52 / 4 * 4 = 52, and 100 becomes 104 / 8 * 8 = 104.
  return std::min(kMaxRasterSize, (p + step / 2) / step * step);
}

Font::Font(std::string name, FT_Face face, FT_Face fallback)
    : name_(std::move(name)), face_(face), fallback_(fallback) {
  // The first page is made with the font, so the first text on screen does not
  // pay for four megabytes in the middle of a run.
  startPage();
}

void Font::startPage() {
  auto page = std::make_shared<Texture>();
  page->width = page->height = kPageSize;
  page->singleChannel = true;
  page->rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * page->bytesPerPixel(), 0);
  pages_.push_back(page);
  cursorX_ = cursorY_ = shelfHeight_ = 0;
}

Font::~Font() = default;

bool Font::hasOwnGlyph(char32_t cp) const {
  return FT_Get_Char_Index(face_, cp) != 0;
}
bool Font::hasFallbackGlyph(char32_t cp) const {
  return FT_Get_Char_Index(fallback_, cp) != 0;
}

const Font::SizeMetrics& Font::metrics(int px) {
  auto it = sizes_.find(px);
  if (it != sizes_.end()) return it->second;
  // Line metrics come from the main face alone, so fallback glyphs do not change the line height.
  // FreeType gives them in 1/64 pixel.
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
  SizeMetrics m;
  m.ascender = static_cast<float>(face_->size->metrics.ascender) / 64.f;
  m.lineHeight = static_cast<float>(face_->size->metrics.height) / 64.f;
  return sizes_[px] = m;
}

float Font::ascender(int px) {
  return metrics(std::max(1, px)).ascender;
}
float Font::lineHeight(int px) {
  return metrics(std::max(1, px)).lineHeight;
}

const Glyph& Font::glyph(char32_t cp, int px) {
  px = std::clamp(px, 1, 4095);
  // The size takes the low 12 bits, hence the clamp to 4095: 'A' (65) at 40 pixels gives 65 * 4096
  // + 40 = 266280.
  const uint64_t key = (static_cast<uint64_t>(cp) << 12) | static_cast<uint64_t>(px);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // The right side runs first, so if rasterise empties glyphs_ the new entry is added afterwards
  // and survives. References returned earlier do not.
  return glyphs_[key] = rasterise(cp, px);
}

Glyph Font::rasterise(char32_t cp, int px) {
  FT_Face face = face_;
  FT_UInt index = FT_Get_Char_Index(face_, cp);
  if (index == 0 && fallback_ != face_) {
    if (FT_UInt fb = FT_Get_Char_Index(fallback_, cp)) {
      face = fallback_;
      index = fb;
    }
  }
  Glyph g;
  // Faces are shared and remember the last size set, so it is set again before each load.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) return g;
  const FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<float>(slot->advance.x) / 64.f;
  g.width = static_cast<int>(slot->bitmap.width);
  g.height = static_cast<int>(slot->bitmap.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // Blank and oversized glyphs keep their advance but get no page, so the pen still moves and
  // nothing is drawn.
  if (g.width == 0 || g.height == 0 || g.width > kPageSize || g.height > kPageSize) {
    g.width = g.height = 0;
    return g;
  }
  // Shelf packing; a full page starts the next one.
  if (cursorX_ + g.width + kPadding > kPageSize) {
    // With the cursor at 1000, a glyph 30 wide would need 1031 of 1024 pixels, so it opens a new
    // shelf below the tallest glyph of this one.
    cursorX_ = 0;
    cursorY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || cursorY_ + g.height + kPadding > kPageSize) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) {
      // Start over; quads already made keep their old pages alive until redrawn.
      glyphs_.clear();
      pages_.clear();
    }
    startPage();
  }
  Texture& t = *pages_.back();
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const unsigned char a = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
      t.rgba[static_cast<size_t>(cursorY_ + y) * kPageSize + cursorX_ + x] = a;
    }
  t.touch();
  const float inv = 1.f / static_cast<float>(kPageSize);
  g.uvMin = {cursorX_ * inv, cursorY_ * inv};
  g.uvMax = {(cursorX_ + g.width) * inv, (cursorY_ + g.height) * inv};
  g.page = pages_.back();
  cursorX_ += g.width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, g.height);
  return g;
}

}  // namespace engine
