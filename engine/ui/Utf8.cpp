/*
 * Decodes UTF-8 through one strict decoder that both public functions share, so the step
 * DecodeUtf8 takes and the length Utf8CharacterLength reports agree for the same bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The code point of the well-formed sequence at `i` and its length, or length 0.
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values past U+10FFFF fail: C0 80 gives 0, below the two-byte
  // minimum 0x80.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return static_cast<size_t>(extra) + 1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t n = decodeAt(s, i, cp);
    out.push_back(n ? cp : U'\uFFFD');
    // A failed decode still advances one byte, so the loop ends.
    i += n ? n : 1;
  }
  return out;
}

size_t Utf8CharacterLength(std::string_view s, size_t pos) {
  char32_t cp = 0;
  const size_t n = pos < s.size() ? decodeAt(s, pos, cp) : 0;
  return n ? n : 1;
}

}  // namespace engine
