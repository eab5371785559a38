#pragma once

namespace game {

// How much of the machine the picture may use, as the settings panel offers it.
//   BatterySaver  the reduced 3D size, 30 frames a second, hard shadows
//   Balanced      at most 60 frames a second, the 3D size giving way (down to the
//                 battery saver's) to hold them, hard shadows
//   High          the full size, soft shadows, as many frames as the display refreshes
enum class GraphicsQuality { BatterySaver = 0, Balanced = 1, High = 2 };

inline constexpr int kGraphicsQualities = 3;

// The name the settings panel shows.
inline const char* QualityName(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::BatterySaver:
      return "BATTERY SAVER";
    case GraphicsQuality::Balanced:
      return "BALANCED";
    case GraphicsQuality::High:
      return "HIGH";
  }
  return "BALANCED";
}

}  // namespace game
