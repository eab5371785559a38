/*
 * Sways the camera around the position it had at start: sideways once per period, up and down at
 * half that rate and a quarter of the amplitude. With the default 14 seconds the whole path
 * repeats after 28.
 */
#include "content/scenes/demo/DemoCameraSway.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

ENGINE_REGISTER_COMPONENT(DemoCameraSway);

void DemoCameraSway::start() {
  home_ = transform().position();
}

void DemoCameraSway::lateUpdate() {
  const float phase = 2.f * engine::Mathf::kPi * engine::Time::timeSinceLevelLoad() / period;
  transform().setPosition(home_ + engine::Vec3(std::sin(phase) * amplitude,
                                               std::sin(phase * 0.5f) * amplitude * 0.25f, 0.f));
  // Aims after the move, since the direction to the point changes with the position.
  transform().lookAt(lookAt);
}

}  // namespace content
