#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

// On the results panel: names why the run ended. When the panel comes up it
// writes the reason the game gave with its big text ("CRASHED!", "BUSTED!",
// "OUT OF TIME!") into the heading and then shows the heading, whose
// typewriter types it and reveals the rest of the panel.
class RunEndHeading : public engine::Behaviour {
  ENGINE_COMPONENT(RunEndHeading)
 public:
  engine::Ref<engine::GameObject> heading;   // scene: the typed heading, inactive at first
  std::string fallback = "THE RUN IS OVER";  // when no reason was given

  void start() override;
};

}  // namespace content
