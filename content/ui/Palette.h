#pragma once
#include "engine/core/MathTypes.h"

// The HUD's colours: white, neon cyan, neon magenta and sodium amber.
namespace content::palette {

inline constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kCyan{0.1f, 0.9f, 1.f, 1.f};
inline constexpr engine::Color kMagenta{1.f, 0.2f, 0.7f, 1.f};
inline constexpr engine::Color kAmber{1.f, 0.72f, 0.25f, 1.f};

}  // namespace content::palette
