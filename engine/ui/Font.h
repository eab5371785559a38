#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLayout.h"

typedef struct FT_FaceRec_* FT_Face;

namespace engine {

// One rasterised glyph in an atlas page.
struct Glyph {
  float advance = 0.f;  // pixels
  int width = 0, height = 0;
  int left = 0;  // pixels from the pen to the bitmap's left edge
  int top = 0;   // pixels from the baseline up to the bitmap's top edge
  Vec2 uvMin{0.f}, uvMax{0.f};
  TexturePtr page;  // null for blank glyphs (space)
};

// A display face with the fallback face behind it: a code point the face lacks
// ("♪♫" in the display face) comes from the fallback. Glyphs are rasterised
// on demand at each pixel size into shared atlas pages.
class Font {
 public:
  static constexpr const char* kDisplay = "Bebas Neue";
  static constexpr const char* kRegular = "DejaVu Sans";
  static constexpr int kPageSize = 1024;      // pixels per atlas edge
  static constexpr int kMaxPages = 8;         // past this the atlas starts over
  static constexpr int kMaxRasterSize = 512;  // pixels; bigger texts scale this up

  // The pixel size glyphs are rasterised at for a text `pixels` tall: exact
  // for small sizes, in steps above, so growing pop-ups reuse their glyphs.
  static int rasterSize(float pixels);

  // The named face ("Bebas Neue", "DejaVu Sans", "DejaVu Sans Bold"); an
  // unknown name warns once and gives the regular face. Throws FontMissing
  // when a file is not installed.
  static Font& get(const std::string& name);
  // Fonts are looked up below this folder (/usr/share/fonts; tests move it).
  static void setSearchRoot(const std::string& root);
  static void releaseAll();

  ~Font();
  const std::string& name() const { return name_; }
  const Glyph& glyph(char32_t codePoint, int pixelSize);
  bool hasOwnGlyph(char32_t codePoint) const;       // in the face itself
  bool hasFallbackGlyph(char32_t codePoint) const;  // in the fallback face
  float ascender(int pixelSize);
  float lineHeight(int pixelSize);
  int pageCount() const { return static_cast<int>(pages_.size()); }

  // Metrics for the layout: glyphs rasterised at `px`, drawn `scale` times larger.
  class Sized : public GlyphMetrics {
   public:
    Sized(Font& f, int px, float scale = 1.f) : font_(f), px_(px), scale_(scale) {}
    float advance(char32_t c) const override { return font_.glyph(c, px_).advance * scale_; }
    float ascender() const override { return font_.ascender(px_) * scale_; }
    float lineHeight() const override { return font_.lineHeight(px_) * scale_; }

   private:
    Font& font_;
    int px_;
    float scale_;
  };

 private:
  Font(std::string name, FT_Face face, FT_Face fallback);
  struct SizeMetrics {
    float ascender = 0.f, lineHeight = 0.f;
  };
  const SizeMetrics& metrics(int px);
  Glyph rasterise(char32_t cp, int px);
  void startPage();

  std::string name_;
  FT_Face face_;
  FT_Face fallback_;  // may be the same face
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::map<int, SizeMetrics> sizes_;
  std::vector<TexturePtr> pages_;
  int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
