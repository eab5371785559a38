#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/DrawLists.h"
#include "engine/render/Texture.h"

namespace engine {

// Which program draws a material.
//  Lit        albedo "_Color" (x "_MainTex"), "_EmissionColor" (x "_EmissionMap"),
//             "_Glossiness" 0..1, "_Tiling" (uv repeats); sun, lights, projectors, fog
//  Unlit      "_Color" x "_MainTex", fog; emissive signs and tubes
//  Sky        three layers: base "_SkyColor"/"_HorizonColor", then the layers
//             "_SkyColorA"/"_HorizonColorA" and "_SkyColorB"/"_HorizonColorB" blended
//             over it by the floats "_OpacA" and "_OpacB"; "_StarDensity" 0..1
//  Projector  "_Color" x "_IntenceVal", shaped by "_ShadowTex" (a soft round pool
//             when absent); cast onto lit surfaces by a Projector
enum class ShaderKind { Lit, Unlit, Sky, Projector };

enum class MaterialBlend { Opaque, Alpha, Additive };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// Named colour, float and texture properties, shared by every renderer that
// draws with the material. An absent property reads as black, 0 or null.
class Material {
 public:
  Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}
  static MaterialPtr create(std::string name, ShaderKind shader = ShaderKind::Lit) {
    return std::make_shared<Material>(std::move(name), shader);
  }
  // A copy with its own properties (a renderer's private material).
  MaterialPtr clone() const;

  const std::string& name() const { return name_; }
  ShaderKind shader() const { return shader_; }
  MaterialBlend blend = MaterialBlend::Opaque;
  bool doubleSided = false;

  void setColor(const std::string& property, const Color& value);
  Color getColor(const std::string& property) const;
  bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }

  void setFloat(const std::string& property, float value);
  float getFloat(const std::string& property) const;
  bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }

  void setTexture(const std::string& property, TexturePtr texture);
  TexturePtr getTexture(const std::string& property) const;

  // "_Color", the main colour.
  Color color() const { return getColor("_Color"); }
  void setColor(const Color& value) { setColor("_Color", value); }

  // The same program, blend, sides, floats, textures and colours but "_Color": the
  // renderer draws such materials together, each instance with its own colour.
  bool differsOnlyInColor(const Material& other) const;

  // Bumped by every change, so the renderer knows when to refresh what it caches.
  uint64_t version() const { return version_; }

 private:
  std::string name_;
  ShaderKind shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
  uint64_t version_ = 1;
};

}  // namespace engine
