#pragma once
#include "content/sound/Pcm.h"

namespace content {

constexpr int kHornCount = 4;

// Horn `index` (0..kHornCount-1): car and truck horns of different pitch and rhythm.
Pcm makeHorn(int index, int sampleRate);
Pcm makeNearMiss(int sampleRate);    // a car flashing past: rising and falling whoosh
Pcm makeCrash(int sampleRate);       // boom, crunching metal and glass
Pcm makeTyreSqueal(int sampleRate);  // seamless loop of a sliding tyre
Pcm makeRailScrape(int sampleRate);  // seamless loop of a car body grinding along a steel rail

constexpr int kTrafficEngineCount = 4;
// A traffic car's engine at cruise, a seamless loop: 1 a small petrol four,
// 2 a saloon's six, 3 a van's diesel, 4 a lorry's or bus's big diesel.
Pcm makeTrafficEngine(int voice, int sampleRate);

}  // namespace content
