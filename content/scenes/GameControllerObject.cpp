/*
 * Assembles one object whose controller receives its templates by plain assignment, with the
 * animator and the tap button as components beside it; of the templates, only the electro aura
 * takes the effects group.
 */
#include "content/scenes/GameControllerObject.h"

#include "content/cars/PlayerRoster.h"
#include "content/effects/CarEffects.h"
#include "content/scenes/SceneClips.h"
#include "content/ui/PopUpTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameController.h"
#include "game/flow/LayersAndTags.h"
#include "game/vehicle/Button3Mesh.h"

namespace content {

game::GameController& buildGameController(engine::Scene& s,
                                          const std::shared_ptr<engine::AudioMixer>& mixer,
                                          const engine::AudioMixerGroupPtr& effects) {
  engine::GameObject& controllerObject = s.createObject("GameController");
  auto* gc = controllerObject.addComponent<game::GameController>();
  addControllerStates(*controllerObject.addComponent<engine::Animator>());
  gc->audioMixer = mixer;
  gc->CarClickTarget = carClickTarget();
  gc->BigText = bigTextTemplate();
  gc->SmallTextA = smallTextTemplate();
  // The three central texts come from one function and differ by the index passed, 0 to 2.
  gc->CentralTextA = centralTextTemplate(0);
  gc->CentralTextB = centralTextTemplate(1);
  gc->CentralTextC = centralTextTemplate(2);
  gc->TurboInitFlash = turboFlashTemplate();
  gc->ElectroAura = electroAuraTemplate(effects);
  auto* tap = controllerObject.addComponent<game::Button3Mesh>();
  // A set bit is a layer the button looks past. The complement clears only the tap targets' bit,
  // so a further layer to be hit needs its bit cleared here too.
  tap->IgnoreMe = ~game::layers::bit(game::layers::kTapTarget);
  return *gc;
}

}  // namespace content
