#pragma once
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace content::materials {

// Materials shared by every car and every road piece, built once, so that the
// renderer draws all the glass, tyres or lane lines of a frame together.

// Cars.
engine::MaterialPtr carGlass();
engine::MaterialPtr tyre();
engine::MaterialPtr carTrim();  // black plastic: bumpers, grilles, mirrors, wings
engine::MaterialPtr chrome();
engine::MaterialPtr headLight();  // glowing lens ("_EmissionColor")
engine::MaterialPtr tailLight();  // glowing red lens ("_EmissionColor")
engine::MaterialPtr underbody();
// Rim finishes, by index: 0 silver, 1 gold, 2 gunmetal, 3 white, 4 black.
engine::MaterialPtr rim(int finish);
constexpr int kRimFinishes = 5;
// Traffic: dark glossy windows, tail lamps that always glow, brake lamps dim until
// the car brakes, the taxi's and the bus's lit signs, a lorry's rear reflectors.
engine::MaterialPtr trafficGlass();
engine::MaterialPtr trafficTailLight();
engine::MaterialPtr brakeLightOff();
engine::MaterialPtr brakeLightOn();
engine::MaterialPtr trafficSign();
engine::MaterialPtr rearReflector();
// A glossy paint of the given colour; one material per distinct colour.
engine::MaterialPtr paint(const engine::Color& colour);
// The pool a headlight throws on the road (a projector material).
engine::MaterialPtr headlightPool();

// Road.
engine::MaterialPtr asphalt();
engine::MaterialPtr laneWhite();
engine::MaterialPtr edgeYellow();
engine::MaterialPtr verge();
engine::MaterialPtr concrete();
engine::MaterialPtr guardRail();
engine::MaterialPtr reflector();
engine::MaterialPtr lampPole();
engine::MaterialPtr lampHead();            // glowing sodium lens ("_EmissionColor")
engine::MaterialPtr lampPool();            // projector material, strength "_IntenceVal"
constexpr float kLampPoolStrength = 3.5f;  // the lamp pool's "_IntenceVal" by night
engine::MaterialPtr neonCyan();            // glowing tubes
engine::MaterialPtr neonMagenta();

}  // namespace content::materials
