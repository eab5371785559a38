#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows from the bottom, as GL reads them) as a PNG file. The
// file appears complete or not at all: it is written beside the target and renamed.
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
