#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on its object with one material. Switched
// off with setEnabled(false); renderers sharing a mesh and a material are drawn
// together in one instanced call.
class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  MaterialPtr sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: on first use a copy of the shared one.
  Material& material();
  // World-space box around the drawn mesh (empty at the object's position
  // when there is no mesh).
  Bounds bounds() const;
  MeshFilter* filter() const;

  // The shared material called `name` of the first live renderer that draws with
  // it, or null: how a scene's parts built apart find each other's materials.
  static MaterialPtr findSharedMaterial(std::string_view name);

  void fields(FieldVisitor& v) override {
    v.field("castShadows", castShadows);
    v.field("receiveShadows", receiveShadows);
  }
  void onEnable() override;
  void onDisable() override;
  ~MeshRenderer() override;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace engine
