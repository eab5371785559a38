/*
 * Keeps a material's named properties in sorted maps and raises version_ on each set call, even
 * when the value stays the same. Reads go through find, so asking for an absent property never
 * adds it, which would upset the map comparison used to group materials.
 */
#include "engine/render/Material.h"

#include <iterator>

namespace engine {

MaterialPtr Material::clone() const {
  auto m = std::make_shared<Material>(*this);
  // The copy brings the source's count along; a clone starts counting afresh.
  m->version_ = 1;
  return m;
}

void Material::setColor(const std::string& property, const Color& value) {
  colors_[property] = value;
  ++version_;
}

Color Material::getColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0.f) : it->second;
}

void Material::setFloat(const std::string& property, float value) {
  floats_[property] = value;
  ++version_;
}

float Material::getFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::setTexture(const std::string& property, TexturePtr texture) {
  textures_[property] = std::move(texture);
  ++version_;
}

TexturePtr Material::getTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::differsOnlyInColor(const Material& o) const {
  if (shader_ != o.shader_ || blend != o.blend || doubleSided != o.doubleSided ||
      floats_ != o.floats_ || textures_ != o.textures_)
    return false;
  const auto skipMain = [](const auto& map, auto it) {
    return it != map.end() && it->first == "_Color" ? std::next(it) : it;
  };
  // Both maps are sorted, so equal names meet in step: {_Color, _EmissionColor} against
  // {_EmissionColor} skips "_Color" on one side and matches.
  auto a = skipMain(colors_, colors_.begin()), b = skipMain(o.colors_, o.colors_.begin());
  while (a != colors_.end() && b != o.colors_.end()) {
    if (a->first != b->first || !(a->second == b->second)) return false;
    a = skipMain(colors_, std::next(a));
    b = skipMain(o.colors_, std::next(b));
  }
  // A colour left over on one side counts as a difference, even a black one.
  return a == colors_.end() && b == o.colors_.end();
}

}  // namespace engine
