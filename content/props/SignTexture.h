#pragma once
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace content::signs {

// Every text the roadside shows, one row each of one texture: the billboards'
// slogans, the road signs and the petrol station's sign.
enum class Look { Billboard, RoadSign, Station };

struct SignRow {
  std::string text;
  Look look = Look::Billboard;
};

// The rows in order; a sign's face shows row `index`.
const std::vector<SignRow>& rows();
// The texture with every row (built on first use; plain rows when no font is found).
engine::TexturePtr texture();
// The v range of row `index` on the texture (0 at the top).
void rowRange(int index, float& vTop, float& vBottom);
// Row indices by look.
std::vector<int> rowsOf(Look look);
// Width over height of a row as drawn.
inline constexpr float kRowAspect = 8.f;

}  // namespace content::signs
