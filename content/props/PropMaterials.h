#pragma once
#include "engine/render/Material.h"

namespace content::materials {

// The roadside's materials, built once and shared by every prop, so that the
// renderer draws all the palms, walls or signs of a frame together.

// The environment's lamp material "EnvMat": lit windows and lamp globes. Its
// "_EmissionColor" is the lamp level the time of day sets (white at night); the
// colours come from its emission map (windows; the first cell is a lamp's glow).
engine::MaterialPtr envMat();
// The petrol station's lamp material "GasStatMat": the canopy's light panels.
engine::MaterialPtr gasStatMat();
// Plain lit surfaces coloured per vertex: trunks, fronds, walls, rocks, posts.
engine::MaterialPtr propBody();
// Dark steel and timber coloured per vertex, unlit: posts, sign frames, fences.
// They read as silhouettes at night and draw in one go wherever the lamps are.
engine::MaterialPtr propDark();
// Neon tubes coloured per vertex, glowing.
engine::MaterialPtr propNeon();
// Sign faces: the slogans and the road signs, from one texture of rows.
engine::MaterialPtr propSigns();
// The sea: dark, glossy water that catches the moon and the lamps.
engine::MaterialPtr seaWater();
// The lighthouse's sweeping beam: additive light in the haze.
engine::MaterialPtr lighthouseBeam();
// Far silhouettes: unlit, darker than the sky, with a few lit windows per vertex.
engine::MaterialPtr silhouette();

// Where in the emission map of EnvMat a lamp's glow is (a uv inside the first cell).
engine::Vec2 envLampUv();
// Cells of windows across one repeat of EnvMat's emission map.
inline constexpr int kWindowCells = 16;

}  // namespace content::materials
