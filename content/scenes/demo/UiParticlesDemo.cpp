/*
 * Builds a small demo in the given scene: a title on a dark band under a canvas of its own, and a
 * spark fountain placed in the world. The title is a child of the band and the band a child of the
 * canvas, so moving or hiding a parent carries the text along. The sparks have no parent here and
 * are positioned separately. The returned struct holds raw pointers to three of the created
 * objects; the band is reached through the title's parent.
 */
#include "content/scenes/demo/UiParticlesDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

constexpr engine::Color kNeonMagenta{1.f, 0.2f, 0.7f, 1.f};
constexpr engine::Color kNeonCyan{0.1f, 0.9f, 1.f, 1.f};

}  // namespace

UiParticlesDemo addUiParticlesDemo(engine::Scene& scene, const engine::Vec3& sparksAt) {
  engine::BuildScope build(scene);
  UiParticlesDemo d;

  d.canvas = &scene.createObject("UiDemoCanvas");
  d.canvas->addComponent<engine::Canvas>()->sortingOrder = 10;

  // A dark band behind the song title, low on the right, clear of the demo's own HUD.
  auto& band = scene.createObject("UiDemoBand", &d.canvas->transform());
  auto* bandRect = band.addComponent<engine::RectTransform>();
  // Anchors and pivot share the bottom right corner, so the offset below leaves a 40 unit margin
  // to the right and bottom edges, whatever the canvas size.
  bandRect->anchorMin = bandRect->anchorMax = bandRect->pivot = {1.f, 0.f};
  bandRect->anchoredPosition = {-40.f, 40.f};
  bandRect->sizeDelta = {820.f, 190.f};
  auto* bandImage = band.addComponent<engine::Image>();
  bandImage->color = {0.03f, 0.03f, 0.10f, 0.75f};
  bandImage->raycastTarget = false;

  d.title = &scene.createObject("UiDemoTitle", &band.transform());
  d.title->addComponent<engine::RectTransform>()->fillParent();
  // On stretched anchors a negative delta shrinks the rect: 820 x 190 of band leaves 760 x 160 for
  // the text.
  d.title->getComponent<engine::RectTransform>()->sizeDelta = {-60.f, -30.f};
  auto* text = d.title->addComponent<engine::Text>();
  text->text = "♪♫  NIGHT DRIVE\n         THE CASSETTE HIGHWAY";
  text->fontSize = 72;
  text->color = kNeonCyan;
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;

  d.particles = &scene.createObject("UiDemoSparks");
  d.particles->transform().setPosition(sparksAt);
  d.particles->transform().setEulerAngles({-90.f, 0.f, 0.f});  // +z points up
  auto* sparks = d.particles->addComponent<engine::ParticleSystem>();
  sparks->main.startLifetime = 1.2f;
  sparks->main.startLifetimeMax = 1.8f;
  sparks->main.startSpeed = 4.f;
  sparks->main.startSpeedMax = 7.f;
  sparks->main.startSize = 0.25f;
  sparks->main.startSizeMax = 0.45f;
  sparks->main.startColor = kNeonMagenta;
  sparks->main.gravityModifier = 0.6f;
  // Steady emission keeps at most about 120 x 1.8 = 216 sparks alive; with a burst of 40 that is
  // 256, so the cap does not cut the fountain short.
  sparks->main.maxParticles = 400;
  sparks->shape.angle = 20.f;
  sparks->shape.radius = 0.2f;
  sparks->emission.rateOverTime = 120.f;
  sparks->emission.bursts = {{0.f, 40}};
  sparks->main.duration = 2.f;
  sparks->colorOverLifetime.enabled = true;
  // Alpha reaches 0 exactly at the end of life, so sparks fade out instead of popping away.
  sparks->colorOverLifetime.color = engine::ColorGradient(
      {{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.6f, {0.6f, 1.f, 1.f, 0.8f}}, {1.f, {0.2f, 1.f, 1.f, 0.f}}});
  sparks->sizeOverLifetime.enabled = true;
  sparks->sizeOverLifetime.start = 1.f;
  sparks->sizeOverLifetime.end = 0.3f;
  sparks->renderer.stretched = true;
  return d;
}

}  // namespace content
