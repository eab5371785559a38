#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; a malformed sequence reads as U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view text);

// Length in bytes of the character that starts at `pos`: its whole sequence when
// that is well formed, else 1 (the byte that DecodeUtf8 reads as U+FFFD). Text that
// appears a character at a time ("♪♫" included) never shows half of one.
size_t Utf8CharacterLength(std::string_view text, size_t pos);

}  // namespace engine
