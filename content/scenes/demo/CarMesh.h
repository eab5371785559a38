#pragma once
#include "engine/render/Mesh.h"

namespace content::CarMesh {

// A low wedge coupé, 4.5 m long, nose toward +z, wheels on y = 0.
engine::MeshPtr body();
engine::MeshPtr glass();
engine::MeshPtr wheel();       // one wheel, axle along x, centred
engine::MeshPtr headlights();  // both lamps
engine::MeshPtr tailLights();  // the full-width light bar
engine::MeshPtr underglow();   // a flat strip under the sills

}  // namespace content::CarMesh
