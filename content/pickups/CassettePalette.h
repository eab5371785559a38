#pragma once
#include <array>

#include "engine/core/MathTypes.h"

// The four cassette kinds' colours, by CassetteType: plain white-grey, gold,
// neon magenta and electric cyan. Each kind also has its own shape detail, so
// none depends on colour alone; these four stay apart under red-green colour
// blindness as well (the palette's test checks it).
namespace content::cassettes {

inline constexpr int kKinds = 4;

// The colour of the tape's shell and of its light, 0..1.
inline constexpr std::array<engine::Color, kKinds> kKindColour = {{
    {0.86f, 0.88f, 0.92f, 1.f},  // normal: white-grey
    {1.f, 0.74f, 0.08f, 1.f},    // gold
    {1.f, 0.16f, 0.72f, 1.f},    // neon magenta
    {0.12f, 0.82f, 1.f, 1.f},    // electro cyan
}};

// How much brighter than its colour a kind's glowing parts are drawn (the glow
// blooms at night and still reads against a dusk sky).
inline constexpr std::array<float, kKinds> kGlowStrength = {1.6f, 2.6f, 3.f, 3.f};

}  // namespace content::cassettes
