#pragma once
#include <cstddef>
#include <string>

namespace game {

// Length in bytes of the UTF-8 character that starts at `pos`, so the typewriters
// add whole characters ("♪♫" included) and never show half of one. A broken
// sequence counts one byte per character.
inline size_t Utf8CharacterLength(const std::string& s, size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  size_t length = 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2;
  else if ((lead & 0xF0) == 0xE0)
    length = 3;
  else if ((lead & 0xF8) == 0xF0)
    length = 4;
  if (pos + length > s.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace game
