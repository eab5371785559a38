#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The title lettering "CASSETTE" over "H I G H W A Y" on the sunset band ("Logo").
void buildTitleLogo(engine::Scene& scene, engine::Transform* canvas);

}  // namespace content
