#pragma once

namespace engine {
class Scene;
}

namespace content {

// The game's icon: the title lettering over the night highway, framed square. The
// install renders it at the desktop's icon sizes (`--scene Icon --size 256x256`).
void buildIconScene(engine::Scene& scene);

}  // namespace content
