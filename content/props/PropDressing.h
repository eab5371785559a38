#pragma once

namespace engine {
class GameObject;
}

namespace content::props {

// Names of the prop points; each kind of point draws from its own props.
inline constexpr const char* kPoolNearLeft = "PropPoolNearLeft";    // palms, bushes, rocks
inline constexpr const char* kPoolNearRight = "PropPoolNearRight";  // palms, bushes, rocks
inline constexpr const char* kPoolFarLeft = "PropPoolFarLeft";      // palms and rocks by the cliff
inline constexpr const char* kLampLeft = "PropLampLeft";            // promenade lamps
inline constexpr const char* kFenceLeft = "PropFenceLeft";          // fences along the cliff
inline constexpr const char* kSignLeft = "PropSignLeft";            // billboards and road signs
inline constexpr const char* kSignRight = "PropSignRight";
inline constexpr const char* kPlotRight = "PropPlotRight";  // town blocks, petrol stations
inline constexpr const char* kLighthouseLeft = "PropLighthouseLeft";  // now and then a lighthouse

// Puts the spawner each point under the piece's "PropPoints" needs.
void addPropSpawns(engine::GameObject& pieceRoot);

}  // namespace content::props
