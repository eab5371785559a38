#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; a malformed sequence reads as U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
