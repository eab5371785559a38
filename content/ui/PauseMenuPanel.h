#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The pause's overlay: "PauseCanvas" above every other canvas, a dim veil that
// takes every tap, "PAUSED", and the "ResumeButton" and "QuitButton" buttons.
// Built inactive; the program shows it while the game is paused.
struct PauseMenuPanel {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Button> resume;
  engine::Ref<engine::Button> quit;
};

PauseMenuPanel buildPauseMenuPanel(engine::Scene& scene);

}  // namespace content
