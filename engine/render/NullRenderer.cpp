/*
 * Stands in for drawing without a window: queued draws are dropped and screenshot requests only
 * log a warning.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawLists.h"

namespace engine {

void NullRenderer::render() {
  DrawLists::clear();
}

void NullRenderer::requestScreenshot(double, std::string file) {
  Log::warning("--screenshot " + file + " needs a window; a headless run draws nothing");
}

}  // namespace engine
