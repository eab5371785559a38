#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Scene;
class Text;
class RawImage;
}  // namespace engine

namespace content {

// A UI object under `parent` with its rectangle: anchors as fractions of the
// parent, the pivot, the position from the anchors and the size, in canvas units
// (pixels of the 1920 x 1080 reference screen).
engine::GameObject& uiObject(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size);
// A UI object stretched over its whole parent.
engine::GameObject& uiFill(engine::Scene& scene, const std::string& name,
                           engine::Transform* parent);

// A tiny vertical gradient from gold through magenta to violet, transparent at
// both ends: the sunset band behind the title lettering.
engine::TexturePtr sunsetStripe();

engine::Text& addText(engine::GameObject& o, const std::string& text, int fontSize,
                      engine::Color color, engine::TextAnchor alignment,
                      const std::string& font = "Bebas Neue");

}  // namespace content
