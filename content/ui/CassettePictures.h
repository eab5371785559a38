#pragma once
#include "engine/render/Texture.h"

namespace content {

// A cassette kind drawn flat for the HUD, in grey levels that the image's colour
// tints: the shell with its label and window, and each kind's own outline, as the
// tapes on the road have it:
//   0 normal   a plain tape with two small reels
//   1 gold     a big five-pointed star on the label, jutting above the top edge
//   2 neon     large reels standing out of the window
//   3 electro  a ring around the tape with two zig-zag bolts on it
// kCassettePictureWidth x kCassettePictureHeight pixels, transparent around it.
inline constexpr int kCassettePictureWidth = 96;
inline constexpr int kCassettePictureHeight = 64;

engine::TexturePtr cassettePicture(int kind);

}  // namespace content
