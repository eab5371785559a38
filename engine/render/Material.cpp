#include "engine/render/Material.h"

namespace engine {

MaterialPtr Material::clone() const {
  auto m = std::make_shared<Material>(*this);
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

}  // namespace engine
