#pragma once

namespace engine {
class Scene;
}

namespace content {

// The night over the coastal highway: the sky, fog, ambient light, the low moon
// ("Sun") and the night light ("Nightsun").
void buildNightEnvironment(engine::Scene& scene);

}  // namespace content
