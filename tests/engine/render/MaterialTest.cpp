#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Material;

TEST(MaterialTest, PropertiesAreFoundByNameAndKindAbsentOnesReadEmpty) {
  auto m = Material::create("lamp", engine::ShaderKind::Lit);
  m->setColor("_EmissionColor", Color(1.5f, 1.5f, 1.5f, 1.f));
  m->setFloat("_IntenceVal", 2.f);
  auto tex = std::make_shared<engine::Texture>();
  m->setTexture("_MainTex", tex);

  EXPECT_EQ(m->getColor("_EmissionColor"), Color(1.5f, 1.5f, 1.5f, 1.f));
  EXPECT_FLOAT_EQ(m->getFloat("_IntenceVal"), 2.f);
  EXPECT_EQ(m->getTexture("_MainTex"), tex);
  // The same name under another kind is another property.
  EXPECT_FALSE(m->hasFloat("_EmissionColor"));
  EXPECT_FLOAT_EQ(m->getFloat("_EmissionColor"), 0.f);
  EXPECT_FALSE(m->hasColor("_IntenceVal"));
  // Absent: black, 0, null; names are case-sensitive.
  EXPECT_EQ(m->getColor("_Color"), Color(0.f));
  EXPECT_FLOAT_EQ(m->getFloat("_intenceval"), 0.f);
  EXPECT_EQ(m->getTexture("_EmissionMap"), nullptr);
  // Writing again replaces; every change is seen by the renderer's caches.
  const uint64_t before = m->version();
  m->setFloat("_IntenceVal", 0.5f);
  EXPECT_FLOAT_EQ(m->getFloat("_IntenceVal"), 0.5f);
  EXPECT_GT(m->version(), before);
}

class MaterialSharingTest : public testing_render::RenderFixture {};

TEST_F(MaterialSharingTest, SharedMaterialChangesReachEveryRendererButAPrivateCopyStaysApart) {
  auto shared = Material::create("sky", engine::ShaderKind::Sky);
  shared->setFloat("_OpacA", 0.f);
  auto* a = scene().createObject("a").addComponent<engine::MeshRenderer>();
  auto* b = scene().createObject("b").addComponent<engine::MeshRenderer>();
  a->sharedMaterial = shared;
  b->sharedMaterial = shared;

  shared->setFloat("_OpacA", 0.7f);
  EXPECT_FLOAT_EQ(a->sharedMaterial->getFloat("_OpacA"), 0.7f);
  EXPECT_FLOAT_EQ(b->sharedMaterial->getFloat("_OpacA"), 0.7f);

  // b's own material starts as a copy and no longer follows the shared one.
  b->material().setFloat("_OpacA", 0.1f);
  shared->setFloat("_OpacA", 0.9f);
  EXPECT_FLOAT_EQ(a->sharedMaterial->getFloat("_OpacA"), 0.9f);
  EXPECT_FLOAT_EQ(b->sharedMaterial->getFloat("_OpacA"), 0.1f);
  EXPECT_EQ(b->sharedMaterial->shader(), engine::ShaderKind::Sky);
  // A second call gives the same private material, not another copy.
  EXPECT_EQ(&b->material(), b->sharedMaterial.get());
}

}  // namespace
