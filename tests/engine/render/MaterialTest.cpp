/*
 * Checks how a Material stores named properties, how renderers share or privately copy one, and
 * when two count as equal apart from their main colour. Values go in through typed setters and
 * come back through getters that have a default for absent names, while a version number rises as
 * properties change. Renderers holding the same pointer see later writes; asking a renderer for
 * its own material swaps that pointer for a copy.
 */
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
  // The odd spelling is the lookup key itself, so the reads below must repeat it letter for
  // letter.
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
  // Asks for a rise, not a rise of exactly one: a cache needs no more than a number that differs
  // from the one it kept.
  EXPECT_GT(m->version(), before);
}

// The sharing test needs a live scene to create its renderers in, which the plain tests here do
// without.
class MaterialSharingTest : public testing_render::RenderFixture {};

TEST_F(MaterialSharingTest, SharedMaterialChangesReachEveryRendererButAPrivateCopyStaysApart) {
  auto shared = Material::create("sky", engine::ShaderKind::Sky);
  shared->setFloat("_OpacA", 0.f);
  auto* a = scene().createObject("a").addComponent<engine::MeshRenderer>();
  auto* b = scene().createObject("b").addComponent<engine::MeshRenderer>();
  a->sharedMaterial = shared;
  b->sharedMaterial = shared;

  // Written after both renderers took the pointer, so a renderer that had copied the values on
  // assignment would still read 0.
  shared->setFloat("_OpacA", 0.7f);
  EXPECT_FLOAT_EQ(a->sharedMaterial->getFloat("_OpacA"), 0.7f);
  EXPECT_FLOAT_EQ(b->sharedMaterial->getFloat("_OpacA"), 0.7f);

  // b's own material starts as a copy and no longer follows the shared one.
  b->material().setFloat("_OpacA", 0.1f);
  shared->setFloat("_OpacA", 0.9f);
  EXPECT_FLOAT_EQ(a->sharedMaterial->getFloat("_OpacA"), 0.9f);
  EXPECT_FLOAT_EQ(b->sharedMaterial->getFloat("_OpacA"), 0.1f);
  // The private copy keeps the shader kind along with the properties.
  EXPECT_EQ(b->sharedMaterial->shader(), engine::ShaderKind::Sky);
  // A second call gives the same private material, not another copy.
  EXPECT_EQ(&b->material(), b->sharedMaterial.get());
}

TEST(Material, DiffersOnlyInColourWhenAllButTheMainColourMatch) {
  const auto base = engine::Material::create("paint", engine::ShaderKind::Lit);
  base->setColor("_EmissionColor", engine::Color(0.1f, 0.f, 0.f, 1.f));
  base->setFloat("_Glossiness", 0.5f);
  // Cloned after the emission and gloss are set, so both carry over and the main colour is the one
  // thing changed next. base never sets a main colour, so one present on a single side must still
  // count as a match.
  const auto repaint = base->clone();
  repaint->setColor(engine::Color(0.f, 1.f, 0.f, 1.f));
  EXPECT_TRUE(base->differsOnlyInColor(*repaint));
  EXPECT_TRUE(repaint->differsOnlyInColor(*base));
  // The next three start from repaint, so they differ from base in the main colour plus one thing
  // more, and that extra thing alone has to turn the answer to false.
  const auto glossier = repaint->clone();
  glossier->setFloat("_Glossiness", 0.9f);
  const auto glowing = repaint->clone();
  glowing->setColor("_EmissionColor", engine::Color(1.f));
  const auto blended = repaint->clone();
  blended->blend = engine::MaterialBlend::Alpha;
  const auto unlit = engine::Material::create("paint", engine::ShaderKind::Unlit);
  const auto noColour = engine::Material::create("paint", engine::ShaderKind::Lit);
  noColour->setFloat("_Glossiness", 0.5f);  // no emission: a colour fewer
  for (const auto& other : {glossier, glowing, blended, unlit, noColour})
    EXPECT_FALSE(base->differsOnlyInColor(*other)) << other->name();
}

}  // namespace
