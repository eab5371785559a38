#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A picture in memory, RGBA 8 bits per channel, rows from the top. The renderer
// uploads it when first drawn and again whenever `version` changes.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 1;
  bool filterLinear = true;
  bool repeat = false;
  bool singleChannel = false;  // glyph atlases: only the alpha channel counts

  void touch() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
