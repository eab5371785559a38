/*
 * Keeps one instance of each named material and hands the same pointer to whoever asks. Each is
 * built on the first call, inside a function-local static, and kept from then on; paint does the
 * same per colour through a map. Because the instances are shared, setting a property on a
 * returned material changes it on everything that wears it.
 */
#include "content/common/ModelMaterials.h"

#include <map>
#include <tuple>

namespace content::materials {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::ShaderKind;

namespace {

MaterialPtr lit(const char* name, Color colour, float gloss, Color emission = Color(0.f)) {
  MaterialPtr m = Material::create(name, ShaderKind::Lit);
  m->setColor("_Color", colour);
  m->setFloat("_Glossiness", gloss);
  // The emission is written only when some light is asked for; with the default black the property
  // stays as Material::create left it.
  if (emission.r + emission.g + emission.b > 0.f) m->setColor("_EmissionColor", emission);
  return m;
}

MaterialPtr pool(const char* name, Color colour, float strength) {
  MaterialPtr m = Material::create(name, ShaderKind::Projector);
  m->setColor("_Color", colour);
  m->setFloat("_IntenceVal", strength);
  return m;
}

}  // namespace

MaterialPtr carGlass() {
  // Tinted but clear enough that the driver shows by night; seen from both
  // sides, since the cabin behind it is open.
  static const MaterialPtr m = [] {
    // The 0.38 alpha needs the blend mode set below to show.
    MaterialPtr glass = lit("CarGlass", {0.16f, 0.2f, 0.26f, 0.38f}, 0.97f);
    glass->blend = engine::MaterialBlend::Alpha;
    glass->doubleSided = true;
    return glass;
  }();
  return m;
}
MaterialPtr tyre() {
  static const MaterialPtr m = lit("Tyre", {0.03f, 0.03f, 0.032f, 1.f}, 0.12f);
  return m;
}
MaterialPtr carTrim() {
  static const MaterialPtr m = lit("CarTrim", {0.025f, 0.025f, 0.028f, 1.f}, 0.4f);
  return m;
}
MaterialPtr chrome() {
  static const MaterialPtr m = lit("Chrome", {0.85f, 0.87f, 0.9f, 1.f}, 0.95f);
  return m;
}
MaterialPtr headLight() {
  // "VehicleMat": the time of day dims the lamps of every car, the player's and
  // the traffic's, as the dusk brightens.
  static const MaterialPtr m =
      lit("VehicleMat", {0.9f, 0.9f, 0.9f, 1.f}, 0.9f, {3.4f, 3.2f, 2.8f, 1.f});
  return m;
}
MaterialPtr tailLight() {
  static const MaterialPtr m =
      lit("TailLight", {0.4f, 0.02f, 0.02f, 1.f}, 0.8f, {3.0f, 0.1f, 0.06f, 1.f});
  return m;
}
// Opaque, unlike carGlass: alpha is 1 and no blend mode is set, so the inside of a traffic car
// need not be modelled for it.
MaterialPtr trafficGlass() {
  static const MaterialPtr m = lit("TrafficGlass", {0.04f, 0.05f, 0.07f, 1.f}, 0.95f);
  return m;
}
MaterialPtr trafficTailLight() {
  static const MaterialPtr m =
      lit("TrafficTailLight", {0.35f, 0.02f, 0.02f, 1.f}, 0.8f, {2.2f, 0.06f, 0.04f, 1.f});
  return m;
}
// Off and on are two materials, so one car can brake by swapping its own, where recolouring a
// shared one would light up every car at once. Even when off, the lamp keeps a red emission of
// 0.5, against 9 when on.
MaterialPtr brakeLightOff() {
  static const MaterialPtr m =
      lit("BrakeLightOff", {0.25f, 0.02f, 0.02f, 1.f}, 0.8f, {0.5f, 0.02f, 0.01f, 1.f});
  return m;
}
MaterialPtr brakeLightOn() {
  static const MaterialPtr m =
      lit("BrakeLightOn", {0.6f, 0.04f, 0.03f, 1.f}, 0.8f, {9.f, 0.35f, 0.2f, 1.f});
  return m;
}
MaterialPtr trafficSign() {
  static const MaterialPtr m =
      lit("TrafficSign", {0.9f, 0.7f, 0.2f, 1.f}, 0.5f, {2.4f, 1.5f, 0.3f, 1.f});
  return m;
}
MaterialPtr rearReflector() {
  static const MaterialPtr m =
      lit("RearReflector", {0.8f, 0.3f, 0.05f, 1.f}, 0.9f, {0.9f, 0.3f, 0.05f, 1.f});
  return m;
}
MaterialPtr underbody() {
  static const MaterialPtr m = lit("Underbody", {0.012f, 0.012f, 0.014f, 1.f}, 0.05f);
  return m;
}
MaterialPtr rim(int finish) {
  // The order is the finish index that callers pass, so a new finish goes at the end, with
  // kRimFinishes raised to match. The whole table is made on the first call, whichever finish is
  // asked for.
  static const MaterialPtr finishes[kRimFinishes] = {
      lit("RimSilver", {0.7f, 0.72f, 0.75f, 1.f}, 0.9f),
      lit("RimGold", {0.85f, 0.62f, 0.2f, 1.f}, 0.9f),
      lit("RimGunmetal", {0.18f, 0.19f, 0.21f, 1.f}, 0.85f),
      lit("RimWhite", {0.9f, 0.9f, 0.88f, 1.f}, 0.7f),
      lit("RimBlack", {0.04f, 0.04f, 0.045f, 1.f}, 0.8f),
  };
  // An index outside the table falls back to silver: both -1 and 5 become 0.
  if (finish < 0 || finish >= kRimFinishes) finish = 0;
  return finishes[finish];
}
MaterialPtr paint(const Color& colour) {
  static std::map<std::tuple<float, float, float>, MaterialPtr> byColour;
  // Alpha is left out of the key and forced to 1 below, so colours that differ just in alpha share
  // a paint. The match is exact: a red of 0.5 and one of 0.501 make two materials.
  const auto key = std::make_tuple(colour.r, colour.g, colour.b);
  auto it = byColour.find(key);
  if (it != byColour.end()) return it->second;
  MaterialPtr m = lit("Paint", {colour.r, colour.g, colour.b, 1.f}, 0.82f);
  byColour.emplace(key, m);
  return m;
}
MaterialPtr headlightPool() {
  static const MaterialPtr m = pool("HeadlightPool", {1.f, 0.95f, 0.85f, 1.f}, 6.f);
  return m;
}

MaterialPtr asphalt() {
  static const MaterialPtr m = lit("Asphalt", {0.08f, 0.08f, 0.09f, 1.f}, 0.35f);
  return m;
}
MaterialPtr laneWhite() {
  // The faint emission, about 0.06, keeps the lines from going fully black where no light reaches.
  static const MaterialPtr m =
      lit("LaneWhite", {0.85f, 0.85f, 0.8f, 1.f}, 0.5f, {0.06f, 0.06f, 0.055f, 1.f});
  return m;
}
MaterialPtr edgeYellow() {
  static const MaterialPtr m =
      lit("EdgeYellow", {0.95f, 0.75f, 0.2f, 1.f}, 0.5f, {0.07f, 0.05f, 0.01f, 1.f});
  return m;
}
MaterialPtr verge() {
  static const MaterialPtr m = lit("Verge", {0.03f, 0.04f, 0.035f, 1.f}, 0.05f);
  return m;
}
MaterialPtr concrete() {
  static const MaterialPtr m = lit("Concrete", {0.2f, 0.2f, 0.21f, 1.f}, 0.15f);
  return m;
}
MaterialPtr guardRail() {
  static const MaterialPtr m = lit("GuardRail", {0.55f, 0.57f, 0.6f, 1.f}, 0.75f);
  return m;
}
MaterialPtr reflector() {
  static const MaterialPtr m =
      lit("Reflector", {1.f, 0.6f, 0.12f, 1.f}, 0.9f, {0.9f, 0.45f, 0.06f, 1.f});
  return m;
}
MaterialPtr lampPole() {
  static const MaterialPtr m = lit("LampPole", {0.22f, 0.23f, 0.25f, 1.f}, 0.5f);
  return m;
}
// The glow here is the lens alone; the light on the road comes from lampPool.
MaterialPtr lampHead() {
  static const MaterialPtr m =
      lit("LampHead", {1.f, 0.7f, 0.4f, 1.f}, 0.6f, {4.f, 2.6f, 1.2f, 1.f});
  return m;
}
MaterialPtr lampPool() {
  // The strength comes from the header's constant, so other code can scale from the same night
  // value.
  static const MaterialPtr m = pool("LampPool", {1.f, 0.65f, 0.3f, 1.f}, kLampPoolStrength);
  return m;
}

MaterialPtr neonCyan() {
  static const MaterialPtr m = [] {
    MaterialPtr n = Material::create("NeonCyan", ShaderKind::Unlit);
    // Unlit, so scene lights do not affect it; channels above 1, up to 3 in blue, go beyond plain
    // white.
    n->setColor("_Color", {0.3f, 2.7f, 3.f, 1.f});
    return n;
  }();
  return m;
}
MaterialPtr neonMagenta() {
  static const MaterialPtr m = [] {
    MaterialPtr n = Material::create("NeonMagenta", ShaderKind::Unlit);
    n->setColor("_Color", {3.f, 0.6f, 2.1f, 1.f});
    return n;
  }();
  return m;
}

}  // namespace content::materials
