#pragma once
#include <functional>
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;

// Where on the screen an object can be tapped, for scripted taps. The UI layer
// installs a locator that answers for its widgets (the centre of the widget's
// rectangle, in pixels with the origin at the bottom left); every other object is
// tapped where the main camera sees it.
class TapTargets {
 public:
  using Locator = std::function<std::optional<Vec2>(GameObject&)>;
  static void setWidgetLocator(Locator locator) { widgetLocator() = std::move(locator); }
  // The widget centre, or nothing when the object is no widget.
  static std::optional<Vec2> widgetCentre(GameObject& object) {
    return widgetLocator() ? widgetLocator()(object) : std::nullopt;
  }

 private:
  static Locator& widgetLocator() {
    static Locator locator;
    return locator;
  }
};

}  // namespace engine
