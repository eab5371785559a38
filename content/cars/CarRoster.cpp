/*
 * Holds the figures of the car roster and hands them out by car number. The first lookup builds
 * the table, filling one array entry per car with the help of two small setters; later lookups
 * read the same constant table, so the references handed out stay valid until static objects are
 * destroyed. Both public lookups pass their number through one range check before indexing, and a
 * number outside the roster throws. CarProfile blends the body stations written here into
 * cross-sections, so their order and ranges matter beyond this table.
 */
#include "content/cars/CarRoster.h"

#include <array>
#include <stdexcept>
#include <string>

namespace content {

namespace {

// The arguments are a row of plain floats, so a swapped pair still compiles. The front overhang
// comes before the rear one.
CarDimensions measures(float wheelbase, float front, float rear, float width, float height,
                       float track, float wheelRadius, float wheelWidth) {
  CarDimensions d;
  d.wheelbase = wheelbase;
  d.frontOverhang = front;
  d.rearOverhang = rear;
  // Derived here so that the length can't disagree with the wheelbase and overhangs. CarProfile
  // divides by it, so it must not be zero. The first car gives 2.5 + 1.05 + 0.95 = 4.5 m.
  d.length = wheelbase + front + rear;
  d.width = width;
  d.height = height;
  d.track = track;
  d.wheelRadius = wheelRadius;
  d.wheelWidth = wheelWidth;
  return d;
}

// Takes the cabin's four points from the tail forward, as fractions of the car's length; each call
// below keeps them rising. On a 4.5 m car a rear of 0.28 lies 1.26 m ahead of the tail.
void cabin(CarDescription& c, float rear, float roofRear, float roofFront, float front,
           float taper) {
  c.cabinRear = rear;
  c.roofRear = roofRear;
  c.roofFront = roofFront;
  c.cabinFront = front;
  c.roofTaper = taper;
}

// The array index is the car number, so reordering the blocks renumbers the cars. The blocks write
// entries 0 to 17 through an unchecked operator[], so kRosterCarCount must cover them. A field
// that a block leaves out keeps the default from CarDescription.
std::array<CarDescription, kRosterCarCount> makeRoster() {
  std::array<CarDescription, kRosterCarCount> r;
  using H = HeadLampStyle;
  using T = TailLampStyle;
  using W = WingStyle;

  {  // A low wedge with strakes down its flanks and pop-up lamps.
    CarDescription& c = r[0];
    c.name = "Italian Stallion";
    c.paint = {0.85f, 0.03f, 0.03f, 1.f};
    c.size = measures(2.5f, 1.05f, 0.95f, 1.98f, 1.1f, 1.66f, 0.33f, 0.3f);
    // Each station gives the fraction of the length from the tail, the lower edge and side top in
    // metres, the width as a fraction of the car's full width, and the crown in metres. CarProfile
    // searches the list forward, so the fractions must rise; each car runs from 0 to 1.
    c.body = {{0.f, 0.3f, 0.88f, 0.95f, 0.02f},    {0.05f, 0.2f, 0.92f, 1.f, 0.02f},
              {0.3f, 0.17f, 0.93f, 1.f, 0.03f},    {0.55f, 0.16f, 0.86f, 1.f, 0.03f},
              {0.75f, 0.16f, 0.74f, 0.98f, 0.03f}, {0.92f, 0.17f, 0.6f, 0.95f, 0.03f},
              {1.f, 0.22f, 0.46f, 0.88f, 0.01f}};
    c.roundness = 0.1f;
    cabin(c, 0.28f, 0.42f, 0.56f, 0.74f, 0.8f);
    c.headLamps = H::PopUp;
    // Slightly above the 0.46 m top edge of the nose, so CarProfile::faceAt has to step back to
    // find this height: the deck edge first reaches it about 0.12 m behind the nose.
    c.headLampHeight = 0.5f;
    c.tailLamps = T::Bar;
    // The tail's top edge is at 0.88 m, so faceAt from the rear returns the tail itself. The other
    // cars also keep their tail lamps no higher than the top of their first station.
    c.tailLampHeight = 0.74f;
    c.sideStrakes = true;
    c.rimSpokes = 5;
    c.rimFinish = 0;
  }
  {  // A long-bonneted fastback coupe, the cabin far back.
    CarDescription& c = r[1];
    c.name = "Corsican Devil";
    c.paint = {0.72f, 0.76f, 0.82f, 1.f};
    c.size = measures(2.65f, 1.f, 0.85f, 1.86f, 1.24f, 1.56f, 0.33f, 0.26f);
    c.body = {{0.f, 0.3f, 0.86f, 0.92f, 0.02f},   {0.08f, 0.22f, 0.9f, 0.98f, 0.03f},
              {0.2f, 0.2f, 0.9f, 1.f, 0.04f},     {0.35f, 0.19f, 0.88f, 1.f, 0.04f},
              {0.55f, 0.19f, 0.84f, 1.f, 0.05f},  {0.8f, 0.2f, 0.8f, 0.98f, 0.05f},
              {0.95f, 0.22f, 0.7f, 0.93f, 0.04f}, {1.f, 0.26f, 0.58f, 0.85f, 0.02f}};
    c.roundness = 0.5f;
    c.smooth = true;
    // The rear slope covers 0.22 of the 4.5 m length, about 1 m, against roughly 0.6 m for the
    // front one, which is what makes the fastback line.
    cabin(c, 0.08f, 0.3f, 0.42f, 0.55f, 0.76f);
    c.headLamps = H::Rectangle;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.78f;
    c.wing = W::Lip;
    c.rimSpokes = 10;
    c.rimFinish = 2;
  }
  {  // A tall, square-shouldered muscle car with a scoop and stripes.
    CarDescription& c = r[2];
    c.name = "Big Block";
    c.paint = {1.f, 0.4f, 0.f, 1.f};
    c.size = measures(2.75f, 1.f, 0.95f, 1.92f, 1.3f, 1.56f, 0.34f, 0.28f);
    // Stations at 0 and 0.04 are only 0.19 m apart on this 4.7 m car, so the end closes in
    // abruptly and the long middle stays square.
    c.body = {{0.f, 0.28f, 0.9f, 0.97f, 0.f},   {0.04f, 0.22f, 0.92f, 1.f, 0.f},
              {0.25f, 0.2f, 0.92f, 1.f, 0.01f}, {0.5f, 0.2f, 0.9f, 1.f, 0.01f},
              {0.75f, 0.2f, 0.9f, 1.f, 0.02f},  {0.97f, 0.22f, 0.88f, 0.99f, 0.02f},
              {1.f, 0.28f, 0.84f, 0.96f, 0.01f}};
    c.roundness = 0.05f;
    cabin(c, 0.25f, 0.36f, 0.54f, 0.65f, 0.86f);
    c.headLamps = H::RoundPair;
    // Below the 0.84 m top of the nose, so faceAt stops at the nose on its first step, unlike on
    // the low wedges.
    c.headLampHeight = 0.68f;
    c.tailLamps = T::Blocks;
    c.tailLampHeight = 0.78f;
    c.wing = W::Ducktail;
    c.hoodScoop = true;
    c.chromeBumpers = true;
    // The stripe colour is set along with this flag on each striped car.
    c.stripes = true;
    c.stripeColour = {0.03f, 0.03f, 0.03f, 1.f};
    c.rimSpokes = 0;
    c.rimFinish = 0;
  }
  {  // A rounded grand tourer, all curves.
    CarDescription& c = r[3];
    c.name = "Riviera GT";
    c.paint = {0.f, 0.55f, 0.3f, 1.f};
    c.size = measures(2.55f, 0.95f, 0.95f, 1.9f, 1.22f, 1.58f, 0.33f, 0.26f);
    // The crown is added on top of the side height: at 0.45 the sides stand at 0.86 m and the
    // centre line at 0.91 m.
    c.body = {{0.f, 0.34f, 0.78f, 0.8f, 0.03f}, {0.06f, 0.24f, 0.88f, 0.95f, 0.05f},
              {0.2f, 0.2f, 0.92f, 1.f, 0.05f},  {0.45f, 0.19f, 0.86f, 1.f, 0.05f},
              {0.7f, 0.19f, 0.8f, 1.f, 0.06f},  {0.9f, 0.22f, 0.7f, 0.94f, 0.05f},
              {1.f, 0.3f, 0.56f, 0.8f, 0.03f}};
    c.roundness = 0.9f;
    c.smooth = true;
    cabin(c, 0.18f, 0.38f, 0.52f, 0.68f, 0.7f);
    c.headLamps = H::Round;
    c.headLampHeight = 0.62f;
    c.tailLamps = T::RoundPair;
    c.tailLampHeight = 0.7f;
    c.wing = W::Lip;
    c.rimSpokes = 6;
    c.rimFinish = 1;
  }
  {  // A rear-engined targa: sloping nose, upright round lamps, black roof bar.
    CarDescription& c = r[4];
    c.name = "Targa";
    c.paint = {1.f, 0.8f, 0.f, 1.f};
    // The rear overhang is the longer one here, which puts the rear axle 1.05 / 4.25, or about a
    // quarter of the length, from the tail.
    c.size = measures(2.3f, 0.9f, 1.05f, 1.8f, 1.28f, 1.48f, 0.32f, 0.25f);
    c.body = {{0.f, 0.3f, 0.7f, 0.85f, 0.04f},     {0.1f, 0.24f, 0.84f, 0.95f, 0.05f},
              {0.3f, 0.2f, 0.86f, 1.f, 0.06f},     {0.55f, 0.19f, 0.84f, 1.f, 0.05f},
              {0.78f, 0.19f, 0.76f, 0.99f, 0.04f}, {0.93f, 0.22f, 0.64f, 0.94f, 0.03f},
              {1.f, 0.28f, 0.5f, 0.84f, 0.02f}};
    c.roundness = 0.7f;
    c.smooth = true;
    cabin(c, 0.12f, 0.4f, 0.52f, 0.7f, 0.8f);
    c.roof = RoofStyle::Targa;
    c.headLamps = H::Round;
    c.headLampHeight = 0.64f;
    c.tailLamps = T::Bar;
    c.tailLampHeight = 0.66f;
    c.wing = W::Ducktail;
    c.rimSpokes = 5;
    c.rimFinish = 4;
  }
  {  // An open kit-car roadster: cigar body, roll hoop, side pipes.
    CarDescription& c = r[5];
    c.name = "Roadster";
    c.paint = {0.f, 0.75f, 0.9f, 1.f};
    c.size = measures(2.3f, 0.9f, 0.8f, 1.78f, 1.08f, 1.5f, 0.32f, 0.24f);
    c.body = {{0.f, 0.3f, 0.7f, 0.85f, 0.03f},  {0.08f, 0.24f, 0.78f, 0.96f, 0.04f},
              {0.3f, 0.2f, 0.78f, 1.f, 0.05f},  {0.55f, 0.2f, 0.76f, 0.95f, 0.05f},
              {0.8f, 0.2f, 0.72f, 0.9f, 0.05f}, {1.f, 0.26f, 0.54f, 0.7f, 0.02f}};
    // Roundness also narrows the deck that the cabin sits on: deckHalfWidth scales by 0.9 - 0.2 *
    // 0.95 = 0.71. At 0.55 along, the half width of 0.85 m leaves a deck half width of about 0.6
    // m.
    c.roundness = 0.95f;
    c.smooth = true;
    cabin(c, 0.3f, 0.32f, 0.5f, 0.58f, 0.9f);
    c.roof = RoofStyle::Open;
    c.headLamps = H::Round;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::RoundPair;
    c.tailLampHeight = 0.64f;
    c.sidePipes = true;
    c.stripes = true;
    c.stripeColour = {0.95f, 0.95f, 0.95f, 1.f};
    c.rimSpokes = 14;
    c.rimFinish = 0;
  }
  {  // A hatchback rally car: tall box, flares, lamp pod, roof scoop.
    CarDescription& c = r[6];
    c.name = "Rally Hatch";
    c.paint = {0.92f, 0.92f, 0.9f, 1.f};
    c.size = measures(2.4f, 0.85f, 0.65f, 1.84f, 1.42f, 1.56f, 0.32f, 0.25f);
    c.body = {{0.f, 0.3f, 0.95f, 0.96f, 0.f},      {0.03f, 0.24f, 0.96f, 1.f, 0.f},
              {0.5f, 0.22f, 0.94f, 1.f, 0.01f},    {0.8f, 0.22f, 0.86f, 1.f, 0.02f},
              {0.96f, 0.24f, 0.78f, 0.98f, 0.02f}, {1.f, 0.28f, 0.72f, 0.95f, 0.01f}};
    c.roundness = 0.15f;
    // Only 0.04 of the 3.9 m length, about 0.16 m, separates the cabin's rear from the roof's rear
    // edge, so the back is nearly upright.
    cabin(c, 0.02f, 0.06f, 0.58f, 0.74f, 0.86f);
    c.headLamps = H::Rectangle;
    c.headLampHeight = 0.66f;
    c.tailLamps = T::Blocks;
    c.tailLampHeight = 0.85f;
    c.wing = W::Lip;
    c.rallyLights = true;
    c.flares = true;
    c.roofScoop = true;
    c.stripes = true;
    c.stripeColour = {0.9f, 0.05f, 0.1f, 1.f};
    c.rimSpokes = 0;
    c.rimFinish = 1;
  }
  {  // A short wedge with a tall rear wing and louvred glass.
    CarDescription& c = r[7];
    c.name = "Wing Wedge";
    c.paint = {0.9f, 0.04f, 0.55f, 1.f};
    c.size = measures(2.4f, 0.95f, 0.9f, 1.94f, 1.12f, 1.62f, 0.33f, 0.29f);
    // The number of stations is free, as CarProfile walks whatever list it gets. Five are enough
    // for straight lines: halfway from 0.75 to 1 the top is 0.57 m.
    c.body = {{0.f, 0.28f, 0.86f, 0.96f, 0.01f},
              {0.25f, 0.18f, 0.9f, 1.f, 0.02f},
              {0.5f, 0.17f, 0.84f, 1.f, 0.02f},
              {0.75f, 0.17f, 0.7f, 0.98f, 0.02f},
              {1.f, 0.22f, 0.44f, 0.9f, 0.01f}};
    c.roundness = 0.05f;
    cabin(c, 0.3f, 0.44f, 0.56f, 0.76f, 0.78f);
    c.headLamps = H::Strip;
    c.headLampHeight = 0.47f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.74f;
    c.wing = W::BigWing;
    c.louvres = true;
    c.rimSpokes = 3;
    c.rimFinish = 3;
  }
  {  // A crisp eighties notchback coupe.
    CarDescription& c = r[8];
    c.name = "Notchback";
    c.paint = {0.08f, 0.3f, 1.f, 1.f};
    c.size = measures(2.55f, 0.95f, 0.95f, 1.82f, 1.3f, 1.52f, 0.31f, 0.24f);
    c.body = {{0.f, 0.28f, 0.88f, 0.98f, 0.f},   {0.03f, 0.22f, 0.9f, 1.f, 0.f},
              {0.3f, 0.2f, 0.9f, 1.f, 0.f},      {0.7f, 0.2f, 0.82f, 1.f, 0.01f},
              {0.97f, 0.22f, 0.74f, 1.f, 0.01f}, {1.f, 0.26f, 0.7f, 0.98f, 0.f}};
    // Zero keeps the deck at its widest, 0.9 of the body's half width.
    c.roundness = 0.f;
    cabin(c, 0.22f, 0.3f, 0.52f, 0.66f, 0.88f);
    c.headLamps = H::Rectangle;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::Bar;
    c.tailLampHeight = 0.78f;
    c.wing = W::Lip;
    c.rimSpokes = 8;
    c.rimFinish = 0;
  }
  {  // A long, razor-edged exotic with a roof intake.
    CarDescription& c = r[9];
    c.name = "Razor";
    c.paint = {0.45f, 0.08f, 0.85f, 1.f};
    c.size = measures(2.7f, 1.15f, 0.95f, 2.02f, 1.02f, 1.66f, 0.34f, 0.32f);
    c.body = {{0.f, 0.26f, 0.86f, 0.98f, 0.f},   {0.2f, 0.16f, 0.9f, 1.f, 0.02f},
              {0.45f, 0.15f, 0.84f, 1.f, 0.02f}, {0.7f, 0.15f, 0.66f, 0.96f, 0.02f},
              {0.9f, 0.16f, 0.48f, 0.9f, 0.01f}, {1.f, 0.2f, 0.36f, 0.82f, 0.f}};
    c.roundness = 0.f;
    // The front slope takes 0.25 of the 4.8 m length, 1.2 m, so it lies very flat.
    cabin(c, 0.3f, 0.42f, 0.55f, 0.8f, 0.72f);
    c.headLamps = H::Strip;
    c.headLampHeight = 0.42f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.76f;
    c.wing = W::Wing;
    c.roofScoop = true;
    c.sideStrakes = true;
    c.rimSpokes = 7;
    c.rimFinish = 4;
  }
  {  // A nimble pop-up-lamp coupe with a low wing.
    CarDescription& c = r[10];
    c.name = "Pop-Up Coupe";
    c.paint = {0.5f, 0.9f, 0.04f, 1.f};
    c.size = measures(2.45f, 0.95f, 0.9f, 1.76f, 1.24f, 1.48f, 0.31f, 0.23f);
    // The last 0.07 of the length, about 0.3 m, drops the top from 0.62 to 0.52 m. This rounds off
    // the nose without changing the longer slope behind it.
    c.body = {{0.f, 0.28f, 0.84f, 0.96f, 0.01f},   {0.1f, 0.22f, 0.88f, 1.f, 0.02f},
              {0.4f, 0.2f, 0.86f, 1.f, 0.02f},     {0.72f, 0.2f, 0.76f, 1.f, 0.03f},
              {0.93f, 0.22f, 0.62f, 0.96f, 0.03f}, {1.f, 0.26f, 0.52f, 0.9f, 0.01f}};
    c.roundness = 0.35f;
    cabin(c, 0.16f, 0.36f, 0.52f, 0.68f, 0.8f);
    c.headLamps = H::PopUp;
    c.headLampHeight = 0.55f;
    c.tailLamps = T::Bar;
    c.tailLampHeight = 0.76f;
    c.wing = W::Wing;
    c.rimSpokes = 6;
    c.rimFinish = 0;
  }
  {  // A fastback muscle car with louvres, chrome and racing stripes.
    CarDescription& c = r[11];
    c.name = "Fastback";
    c.paint = {0.05f, 0.06f, 0.4f, 1.f};
    c.size = measures(2.75f, 1.05f, 0.9f, 1.9f, 1.3f, 1.56f, 0.34f, 0.27f);
    c.body = {{0.f, 0.3f, 0.9f, 0.97f, 0.f},
              {0.05f, 0.22f, 0.92f, 1.f, 0.01f},
              {0.4f, 0.2f, 0.9f, 1.f, 0.01f},
              {0.75f, 0.2f, 0.88f, 1.f, 0.02f},
              {1.f, 0.26f, 0.8f, 0.97f, 0.01f}};
    c.roundness = 0.1f;
    // The rear slope runs from 0.34 back to 0.06, about 1.3 m on this 4.7 m car, and almost
    // reaches the tail.
    cabin(c, 0.06f, 0.34f, 0.52f, 0.64f, 0.84f);
    c.headLamps = H::Round;
    c.headLampHeight = 0.66f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.8f;
    c.wing = W::Ducktail;
    c.louvres = true;
    c.hoodScoop = true;
    c.chromeBumpers = true;
    c.stripes = true;
    c.stripeColour = {0.95f, 0.95f, 0.95f, 1.f};
    c.rimSpokes = 5;
    c.rimFinish = 2;
  }
  {  // A shooting brake: the roof runs all the way to the tail.
    CarDescription& c = r[12];
    c.name = "Shooting Brake";
    c.paint = {0.f, 0.5f, 0.5f, 1.f};
    c.size = measures(2.7f, 0.95f, 0.95f, 1.86f, 1.32f, 1.56f, 0.33f, 0.25f);
    c.body = {{0.f, 0.3f, 0.92f, 0.97f, 0.f},
              {0.05f, 0.22f, 0.94f, 1.f, 0.01f},
              {0.45f, 0.2f, 0.9f, 1.f, 0.02f},
              {0.8f, 0.2f, 0.78f, 1.f, 0.03f},
              {1.f, 0.26f, 0.58f, 0.9f, 0.02f}};
    c.roundness = 0.5f;
    c.smooth = true;
    // Rear and roof edge are 0.03 apart, about 0.14 m, so the roof ends just short of the tail.
    cabin(c, 0.02f, 0.05f, 0.58f, 0.74f, 0.85f);
    c.headLamps = H::Rectangle;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.86f;
    c.wing = W::Lip;
    c.rimSpokes = 6;
    c.rimFinish = 2;
  }
  {  // A small, bubbly roadster with a hard top.
    CarDescription& c = r[13];
    c.name = "Bubble";
    c.paint = {1.f, 0.3f, 0.6f, 1.f};
    c.size = measures(2.25f, 0.8f, 0.8f, 1.72f, 1.22f, 1.46f, 0.31f, 0.22f);
    c.body = {{0.f, 0.3f, 0.76f, 0.88f, 0.04f},   {0.12f, 0.24f, 0.8f, 0.98f, 0.05f},
              {0.4f, 0.2f, 0.78f, 1.f, 0.05f},    {0.7f, 0.2f, 0.72f, 0.98f, 0.06f},
              {0.9f, 0.22f, 0.62f, 0.92f, 0.05f}, {1.f, 0.3f, 0.5f, 0.78f, 0.02f}};
    c.roundness = 0.95f;
    c.smooth = true;
    cabin(c, 0.28f, 0.36f, 0.48f, 0.6f, 0.74f);
    c.headLamps = H::Round;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::RoundPair;
    c.tailLampHeight = 0.68f;
    c.rimSpokes = 0;
    c.rimFinish = 3;
  }
  {  // A long-tailed endurance racer under a glass canopy.
    CarDescription& c = r[14];
    c.name = "Endurance";
    c.paint = {0.45f, 0.7f, 0.95f, 1.f};
    c.size = measures(2.65f, 0.95f, 1.15f, 1.98f, 1.12f, 1.68f, 0.34f, 0.3f);
    // From 0.6 forward the deck is at 0.62 m or lower, yet CarProfile lifts the flanks over the
    // front axle to 0.34 + 0.4 + 0.07 = 0.81 m. The tall fenders come from the wheel size and need
    // no station of their own.
    c.body = {{0.f, 0.3f, 0.92f, 0.98f, 0.f},      {0.15f, 0.16f, 0.94f, 1.f, 0.01f},
              {0.4f, 0.14f, 0.84f, 1.f, 0.02f},    {0.6f, 0.14f, 0.62f, 1.f, 0.03f},
              {0.85f, 0.15f, 0.44f, 0.96f, 0.02f}, {1.f, 0.18f, 0.3f, 0.9f, 0.f}};
    c.roundness = 0.6f;
    c.smooth = true;
    cabin(c, 0.4f, 0.5f, 0.58f, 0.74f, 0.55f);
    c.roof = RoofStyle::Canopy;
    c.headLamps = H::RoundPair;
    // Well above the 0.3 m nose edge. Stepping back, faceAt first meets this height on the front
    // arch hump, about 0.56 m behind the nose, so a new wheel radius or front overhang moves that
    // point.
    c.headLampHeight = 0.42f;
    c.tailLamps = T::Slim;
    c.tailLampHeight = 0.74f;
    c.wing = W::Wing;
    c.stripes = true;
    c.stripeColour = {1.f, 0.45f, 0.05f, 1.f};
    c.rimSpokes = 9;
    c.rimFinish = 0;
  }
  {  // A Kamm-tailed coupe, its tail cut off square.
    CarDescription& c = r[15];
    c.name = "Kammback";
    c.paint = {0.85f, 0.6f, 0.1f, 1.f};
    c.size = measures(2.5f, 0.95f, 0.7f, 1.84f, 1.24f, 1.54f, 0.32f, 0.24f);
    // The top stays at 0.96 m over the first 0.06 of the length, so the tail ends at full height
    // instead of falling away.
    c.body = {{0.f, 0.26f, 0.96f, 0.98f, 0.f},     {0.06f, 0.22f, 0.96f, 1.f, 0.01f},
              {0.35f, 0.2f, 0.88f, 1.f, 0.02f},    {0.7f, 0.2f, 0.76f, 1.f, 0.03f},
              {0.92f, 0.22f, 0.64f, 0.95f, 0.03f}, {1.f, 0.28f, 0.54f, 0.86f, 0.01f}};
    c.roundness = 0.55f;
    c.smooth = true;
    cabin(c, 0.05f, 0.3f, 0.5f, 0.68f, 0.8f);
    c.headLamps = H::Round;
    c.headLampHeight = 0.6f;
    c.tailLamps = T::RoundPair;
    c.tailLampHeight = 0.82f;
    c.wing = W::Lip;
    c.rimSpokes = 4;
    c.rimFinish = 2;
  }
  {  // A wide, low hypercar with a light bar front and back.
    CarDescription& c = r[16];
    c.name = "Hypercar";
    c.paint = {0.25f, 0.95f, 0.7f, 1.f};
    c.size = measures(2.7f, 1.05f, 1.05f, 2.04f, 1.12f, 1.72f, 0.35f, 0.33f);
    c.body = {{0.f, 0.24f, 0.82f, 0.96f, 0.f},     {0.15f, 0.15f, 0.9f, 1.f, 0.04f},
              {0.4f, 0.14f, 0.86f, 1.f, 0.04f},    {0.65f, 0.14f, 0.7f, 0.98f, 0.04f},
              {0.88f, 0.15f, 0.52f, 0.94f, 0.03f}, {1.f, 0.2f, 0.38f, 0.86f, 0.01f}};
    c.roundness = 0.8f;
    c.smooth = true;
    cabin(c, 0.28f, 0.42f, 0.55f, 0.76f, 0.66f);
    c.headLamps = H::Strip;
    c.headLampHeight = 0.46f;
    c.tailLamps = T::Bar;
    c.tailLampHeight = 0.76f;
    c.wing = W::Wing;
    c.rimSpokes = 10;
    c.rimFinish = 1;
  }
  {  // A sixties grand tourer with a long tapering nose and wire wheels.
    CarDescription& c = r[17];
    c.name = "Sixties GT";
    c.paint = {0.5f, 0.02f, 0.14f, 1.f};
    c.size = measures(2.45f, 1.15f, 0.85f, 1.7f, 1.22f, 1.4f, 0.32f, 0.2f);
    // The nose narrows from 0.88 to 0.66 of the width over the last 0.08, so the half width goes
    // from about 0.75 to 0.56 m.
    c.body = {{0.f, 0.32f, 0.72f, 0.82f, 0.04f},  {0.08f, 0.24f, 0.8f, 0.96f, 0.06f},
              {0.25f, 0.2f, 0.82f, 1.f, 0.06f},   {0.5f, 0.2f, 0.8f, 0.96f, 0.06f},
              {0.75f, 0.2f, 0.72f, 0.94f, 0.08f}, {0.92f, 0.24f, 0.58f, 0.88f, 0.06f},
              {1.f, 0.32f, 0.44f, 0.66f, 0.02f}};
    c.roundness = 0.9f;
    c.smooth = true;
    cabin(c, 0.14f, 0.3f, 0.42f, 0.54f, 0.7f);
    c.headLamps = H::Round;
    c.headLampHeight = 0.52f;
    c.tailLamps = T::RoundPair;
    c.tailLampHeight = 0.64f;
    c.chromeBumpers = true;
    c.rimSpokes = 16;
    c.rimFinish = 0;
  }
  return r;
}

const std::array<CarDescription, kRosterCarCount>& roster() {
  // A function-local static is built once, on first use, even when several threads arrive
  // together, and it doesn't depend on the initialisation order of other globals. If building
  // throws, the next call tries again.
  static const std::array<CarDescription, kRosterCarCount> cars = makeRoster();
  return cars;
}

// Returns the accepted number so that it can sit inside the index expression. std::array's
// operator[] makes no promise to check its range, so -1 or kRosterCarCount has to be stopped here.
int checked(int carNumber) {
  if (carNumber < 0 || carNumber >= kRosterCarCount)
    throw std::out_of_range("car number " + std::to_string(carNumber) +
                            " is not in the roster of " + std::to_string(kRosterCarCount) +
                            " cars");
  return carNumber;
}

}  // namespace

// The reference points into the shared table, which suits CarProfile, as that keeps a reference
// and not a copy.
const CarDescription& carDescription(int carNumber) {
  return roster()[checked(carNumber)];
}

// Reads the same entry as carDescription, so the two can't disagree about a car's size.
const CarDimensions& carDimensions(int carNumber) {
  return roster()[checked(carNumber)].size;
}

}  // namespace content
