#include "content/ui/RunEndHeading.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"

namespace content {

ENGINE_REGISTER_COMPONENT(RunEndHeading);

void RunEndHeading::start() {
  const char* who = "RunEndHeading";
  auto& gc = engine::RequireComponent<game::GameController>("GameController", who);
  if (!heading) throw engine::SceneFault(std::string(who) + ": no heading set");
  engine::Text& title = engine::RequireComponent<engine::Text>(*heading, who);
  // The ender's big text, made in the frame the run ended, is the reason.
  const engine::Text* reason = nullptr;
  if (engine::GameObject* big = gc.TextPopA.get())
    reason = big->getComponentInChildren<engine::Text>(/*includeInactive=*/true);
  title.text = reason && !reason->text.empty() ? reason->text : fallback;
  // Hidden until its typewriter starts (a frame later), which takes the text as
  // what it types and shows it letter by letter.
  title.setEnabled(false);
  heading->setActive(true);
}

}  // namespace content
