#pragma once
#include "content/sound/Pcm.h"

namespace content {

constexpr int kPickupCount = 6;

// Cassette pickup jingle `index` (0..kPickupCount-1): short bright motifs,
// each a different figure so repeated pickups do not grate.
Pcm makePickup(int index, int sampleRate);
// The extra sounds of the special cassettes.
Pcm makeExtraGold(int sampleRate);     // shimmering bell chord
Pcm makeExtraNeon(int sampleRate);     // chorused synth zap sweeping up
Pcm makeExtraElectro(int sampleRate);  // crackling electric discharge
// The bursts when a cassette is taken: a pop, coloured by the kind
// (0 normal, 1 gold, 2 neon, 3 electro).
Pcm makeExplosion(int kind, int sampleRate);
// A traffic car blown up by the shield: a heavy electric blast.
Pcm makeExplosionElectroDestroy(int sampleRate);
// Seamless loop: the electric shield's hum.
Pcm makeShieldHum(int sampleRate);

}  // namespace content
