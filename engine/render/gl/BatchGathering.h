#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/gl/Batch.h"

namespace engine {
class Camera;
}

namespace engine::gl {

class CameraLighting;

// The batches the camera sees, opaque nearest first and blended farthest first,
// and (when `casters` is given) every shadow caster, seen or not.
void gatherBatches(const Camera& camera, std::vector<Batch>& opaque, std::vector<Batch>& blended,
                   std::vector<Batch>* casters);
// Lit instanced batches split into groups near fewer lights, the list re-sorted.
void splitByLights(std::vector<Batch>& opaque, const Vec3& eye, const CameraLighting& lighting);

}  // namespace engine::gl
