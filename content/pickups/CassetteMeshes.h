#pragma once
#include "engine/render/Mesh.h"

namespace content {

// A cassette at scale 1: 0.8 m wide, 0.5 m tall and 0.1 m thick, its faces
// along local z. Each kind has a shell (lit, vertex coloured) and glowing parts
// (drawn unlit) that give it its own outline:
//   0 normal   a plain tape: label, window and two small reels
//   1 gold     a big five-pointed star on the label that juts above the top edge
//   2 neon     large glowing reels standing out of both faces
//   3 electro  a glowing ring around the tape with two zig-zag bolts on it
engine::MeshPtr cassetteShellMesh(int kind);
engine::MeshPtr cassetteGlowMesh(int kind);

}  // namespace content
