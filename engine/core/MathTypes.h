#pragma once
// Vector and rotation types shared by the whole engine. The numbers follow the
// engine's convention: +x right, +y up, +z forward; Euler angles in degrees,
// applied about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

// r, g, b, a in 0..1.
using Color = glm::vec4;

inline constexpr Vec3 kVecRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kVecUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kVecForward{0.f, 0.f, 1.f};

inline Quat identityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

}  // namespace engine
