#pragma once
#include <string>
#include <vector>

#include "content/props/PropMeshes.h"
#include "engine/core/Template.h"
#include "game/world/ObjectPooling.h"

namespace content::props {

using Side = PropMeshes::Side;

// Pool tags of the frequent props.
inline constexpr const char* kPalmShort = "PalmShort";
inline constexpr const char* kPalmMid = "PalmMid";
inline constexpr const char* kPalmTall = "PalmTall";
inline constexpr const char* kRock = "Rock";
inline constexpr const char* kBush = "Bush";
// The pooled props by tag, as the pool makes them.
std::vector<game::ObjectPooling::Pool> propPools();

// Props a spawn point copies (each a fresh hierarchy in the prop frame: +x along
// the road, +y right, +z up).
engine::Template lampPost(Side side);
engine::Template billboard(Side side, int row);
engine::Template roadSign(Side side, int row);
engine::Template petrolStation();
engine::Template townBlock(Side side);
engine::Template fence();
engine::Template lighthouse();

}  // namespace content::props
