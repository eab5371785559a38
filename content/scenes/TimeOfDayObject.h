#pragma once

namespace engine {
class Scene;
}
namespace game {
class TimeOfDay;
}

namespace content {

// The "TimeOfDay" object over the night environment (which must be built first):
// the key tables of the light cycle, from the sodium-lit night through a
// violet-pink dusk with the sun low on the horizon to a warm golden dusk, and the
// night light's slow swing during play.
game::TimeOfDay& buildTimeOfDay(engine::Scene& scene);

}  // namespace content
