/*
 * Turns the speed of the object named "MainCar" into a whole-number readout, and schedules an
 * object's destruction as soon as it starts.
 */
#include "content/ui/SpeedReadout.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Text.h"
#include "game/vehicle/KVR_Drivetrain.h"

namespace content {

ENGINE_REGISTER_COMPONENT(SpeedReadout);
ENGINE_REGISTER_COMPONENT(DestroyAfter);

void SpeedReadout::start() { text_ = gameObject().getComponent<engine::Text>(); }

void SpeedReadout::update() {
  if (!text_) return;
  engine::GameObject* car = engine::Find("MainCar");
  auto* drive = car ? car->getComponent<game::KVR_Drivetrain>() : nullptr;
  const int kmh = drive ? static_cast<int>(std::lround(std::fabs(drive->speed))) : 0;
  // shown_ starts at -1, which no absolute speed matches, so even a standing or missing car writes
  // "0 KM/H" once.
  if (kmh == shown_) return;
  shown_ = kmh;
  text_->text = std::to_string(kmh) + " KM/H";
}

void DestroyAfter::start() { engine::Destroy(&gameObject(), seconds); }

}  // namespace content
