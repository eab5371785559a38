#pragma once
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"

namespace content {

// The turbo start's flash, made a child of the car at the car's place: the
// car's silhouette flashes white-blue and a burst of sparks flies off its tail.
engine::Template turboFlashTemplate();
// The electric shield's aura, made a child of the car a metre above it: a
// crackling blue silhouette with sparks jumping round the car and the shield's
// hum on `group`; it fades out when the shield goes off.
engine::Template electroAuraTemplate(engine::AudioMixerGroupPtr group);
// Orange sparks thrown back and up off the body where it scrapes along a rail;
// the scrape switches their emission on and off and sets their rate.
engine::Template railSparksTemplate();

}  // namespace content
