#pragma once
#include "engine/core/MathTypes.h"

// The HUD's colours: white, neon cyan, neon magenta and sodium amber, the red of
// the run's end and the dark rim that keeps a text readable over anything.
namespace content::palette {

inline constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kCyan{0.1f, 0.9f, 1.f, 1.f};
inline constexpr engine::Color kMagenta{1.f, 0.2f, 0.7f, 1.f};
inline constexpr engine::Color kAmber{1.f, 0.72f, 0.25f, 1.f};
// Far from the white of the screen flash, and bright against the night.
inline constexpr engine::Color kSignalRed{1.f, 0.22f, 0.28f, 1.f};
inline constexpr engine::Color kRim{0.04f, 0.f, 0.08f, 1.f};

}  // namespace content::palette
