#pragma once

namespace engine {
class Scene;
}

namespace content {

// What a showcase scene looks at.
enum class ShowcaseView {
  CarOnStart,  // the car waiting on the start piece's apron, seen from the front quarter
  OnHighway,   // the car on lane 3 of the highway, seen from behind as in play
  Roster,      // all eighteen cars side by side on the apron
  Aerial,      // high over the road where the first segments join
};

// A night scene with the start piece, three segments joined by the game's rule,
// and car `carNumber`, for looking at the models one view at a time under a
// window (the model showcase's picture run takes its PNGs from it).
// Registered by nobody; a caller registers it under a name of its choosing.
void buildModelShowcase(engine::Scene& scene, ShowcaseView view, int carNumber);

}  // namespace content
