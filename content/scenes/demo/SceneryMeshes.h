#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::SceneryMeshes {

// A city of towers on the far side of the bay, one combined mesh; uvs count
// window cells (4 m wide, 3.5 m high). `seed` fixes the layout.
engine::MeshPtr skyline(uint32_t seed);
// A flat grid in local x-z with shared vertices, for the sea's waves.
engine::MeshPtr seaGrid(float width, float length, int cells);
// Lit and dark windows, one cell per texel block; repeats.
engine::TexturePtr windowTexture(uint32_t seed);

}  // namespace content::SceneryMeshes
