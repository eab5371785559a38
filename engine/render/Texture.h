#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A picture in memory, RGBA 8 bits per channel, rows from the top; a
// single-channel texture (a glyph atlas) holds one coverage byte per pixel and
// draws as white with that alpha. The renderer uploads it when first drawn and
// again whenever `version` changes.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 1;
  bool filterLinear = true;
  bool repeat = false;
  bool singleChannel = false;  // glyph atlases: `rgba` holds one coverage byte per pixel

  int bytesPerPixel() const { return singleChannel ? 1 : 4; }

  void touch() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
