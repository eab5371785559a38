#pragma once
#include <string>
#include <vector>

#include "content/cars/CarDimensions.h"
#include "engine/core/MathTypes.h"

namespace content {

enum class HeadLampStyle { Strip, PopUp, RoundPair, Round, Rectangle };
enum class TailLampStyle { Bar, RoundPair, Blocks, Slim };
enum class RoofStyle { Hard, Targa, Open, Canopy };
enum class WingStyle { None, Lip, Ducktail, Wing, BigWing };

// A slice of the body's side view, at a fraction of the length from the tail.
struct BodyStation {
  float along;   // 0 at the tail .. 1 at the nose
  float bottom;  // metres above the ground, lower edge of the body
  float top;     // metres above the ground, edge of the deck (bonnet, boot, sills of glass)
  float width;   // fraction of the half width
  float crown;   // metres the deck rises at the centre line above `top`
};

// Everything that makes one car of the roster look like itself.
struct CarDescription {
  std::string name;
  engine::Color paint{1.f};
  CarDimensions size;
  std::vector<BodyStation> body;  // tail to nose
  float roundness = 0.3f;         // 0 slab-sided .. 1 pebble-round cross-section
  bool smooth = false;            // smooth shading instead of facets

  // Greenhouse, as fractions of the length from the tail.
  float cabinRear = 0.25f;  // where the rear glass meets the deck
  float roofRear = 0.4f;    // rear edge of the roof
  float roofFront = 0.55f;  // front edge of the roof
  float cabinFront = 0.7f;  // where the windscreen meets the bonnet
  float roofTaper = 0.78f;  // roof half width over the cabin base's half width
  RoofStyle roof = RoofStyle::Hard;

  HeadLampStyle headLamps = HeadLampStyle::Rectangle;
  float headLampHeight = 0.6f;  // metres, centre of the lamps
  TailLampStyle tailLamps = TailLampStyle::Blocks;
  float tailLampHeight = 0.75f;  // metres
  WingStyle wing = WingStyle::None;

  bool hoodScoop = false;
  bool sideStrakes = false;
  bool sidePipes = false;
  bool louvres = false;
  bool rallyLights = false;
  bool flares = false;
  bool roofScoop = false;
  bool chromeBumpers = false;
  bool stripes = false;
  engine::Color stripeColour{1.f};

  int rimSpokes = 5;  // 0: a dished disc with round holes
  int rimFinish = 0;  // see materials::rim
};

}  // namespace content
