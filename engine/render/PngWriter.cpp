/*
 * Turns a bottom-up pixel buffer into a PNG by flipping its rows, writing a temporary file and
 * renaming it. Each failure fills error, removes the temporary file and returns false.
 */
#include "engine/render/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

namespace engine {

bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  const size_t stride = static_cast<size_t>(width) * 4;
  // Four bytes per pixel: a 2 x 2 image needs at least 16, and surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
    error = "no pixels to write";
    return false;
  }
  const std::string temporary = file + ".part";
  // GL reads rows from the bottom; a PNG starts at the top.
  std::vector<uint8_t> flipped(stride * static_cast<size_t>(height));
  // With height 3, output row 0 comes from input row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + stride * static_cast<size_t>(y),
                rgba.data() + stride * static_cast<size_t>(height - 1 - y), stride);
  if (!stbi_write_png(temporary.c_str(), width, height, 4, flipped.data(),
                      static_cast<int>(stride))) {
    // The message is built before std::remove, which may overwrite errno.
    error = std::string("cannot write ") + temporary + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    error = std::string("cannot rename to ") + file + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
