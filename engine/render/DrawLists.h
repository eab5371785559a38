#pragma once
// What the UI and the particle systems hand to the renderer each frame. They
// fill the lists after their late update; the renderer draws and clears them.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

// A screen-space rectangle in pixels, origin at the bottom left; a null texture
// draws plain colour. Drawn in list order, after the 3-D scene.
struct UiQuad {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 uvMin{0.f};  // uv (0,0) is the texture's top left
  Vec2 uvMax{1.f};
  TexturePtr texture;
  Color color{1.f};
  BlendMode blend = BlendMode::Alpha;
};

// A camera-facing square in world space.
struct Billboard {
  Vec3 position{0.f};
  float size = 1.f;      // world units, edge length
  float rotation = 0.f;  // degrees about the view axis
  Vec3 stretch{0.f};     // world velocity for speed streaks; zero: a plain square
  Color color{1.f};
  TexturePtr texture;  // null: a soft round dot
  BlendMode blend = BlendMode::Additive;
};

class DrawLists {
 public:
  static std::vector<UiQuad>& ui() { return ui_; }
  static std::vector<Billboard>& billboards() { return billboards_; }
  static void clear() {
    ui_.clear();
    billboards_.clear();
  }

 private:
  static inline std::vector<UiQuad> ui_;
  static inline std::vector<Billboard> billboards_;
};

}  // namespace engine
