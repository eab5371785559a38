#pragma once
#include <string>

namespace engine {

class Component;
class Transform;

// Writes an animated float into a field by name ("alpha", "color.a"). Returns
// false when the component lists no such float, integer, boolean or vector part.
bool WriteAnimatedField(Component& component, const std::string& field, float value);
bool WriteAnimatedTransform(Transform& transform, const std::string& field, float value);
// Whether a component class lists the field (for checking clips up front).
bool ClassHasAnimatableField(const std::string& className, const std::string& field);

}  // namespace engine
