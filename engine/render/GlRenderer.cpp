#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLists.h"
#include "engine/render/Light.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/BatchGathering.h"
#include "engine/render/gl/CameraLighting.h"
#include "engine/render/gl/DrawState.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/OpaquePass.h"
#include "engine/render/gl/PassTimer.h"
#include "engine/render/gl/PoolDecalPass.h"
#include "engine/render/gl/PostProcessPass.h"
#include "engine/render/gl/RenderTargets.h"
#include "engine/render/gl/Screenshots.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SurfaceDraw.h"
#include "engine/render/gl/TransparentPass.h"
#include "engine/render/gl/UiPass.h"

namespace engine {

using namespace gl;

namespace {
// Of each frame until every surface program is made: the title's frames may take it.
constexpr double kWarmUpSecondsPerFrame = 0.03;
}  // namespace

struct GlRenderer::Frame {
  Frame()
      : surfaces(cache, lighting, shadow.map()),
        sky(triangle),
        transparent(cache),
        post(targets, cache, triangle),
        ui(cache) {}

  // Shared by the passes.
  GpuCache cache;
  FrameTargets targets;
  FullscreenTriangle triangle;
  CameraLighting lighting;
  // The passes, in the order they run.
  ShadowPass shadow;
  SurfaceDraw surfaces;  // opaque and transparent surfaces, and the shadow map's casters
  OpaquePass opaque;
  PoolDecalPass pools;  // the static lamp pools over the opaque surfaces
  SkyPass sky;
  TransparentPass transparent;
  PostProcessPass post;
  UiPass ui;

  PassTimer timer;
  Screenshots screenshots;
  uint64_t frames = 0;
  bool warnedNoCamera = false;
  bool toOutput = true;  // this frame is drawn into the output target rather than the window
  bool warmUpOn = false;
  bool warmedUp = false;
  double warmUpSeconds = 0.0;
  const Scene* firstScene = nullptr;  // the warm-up's; compared, never followed
};

GlRenderer::GlRenderer() : frame_(std::make_unique<Frame>()) {
  ensureTargets();
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::ensureTargets() {
  if (frame_->targets.ensure()) frame_->post.forgetLastGlow();
}

void GlRenderer::render() {
  if (failed_) return;
  try {
    renderFrame();
  } catch (const RenderFault& fault) {
    // The driver gave up (a framebuffer at a new size, say): stop with its one line.
    Log::error(fault.what());
    failed_ = true;
    Application::quit();
  }
}

void GlRenderer::renderFrame() {
  Frame& f = *frame_;
  ensureTargets();
  const int interval = Screen::renderFrameInterval();
  // The final picture goes straight to the window, saving a full-screen copy, except
  // when it must be kept: for a screenshot, or to show again on frames not drawn.
  f.toOutput = f.screenshots.due(Time::realtimeExact()) || interval > 1;
  // While the first scene (the title) plays: the programs play may need, a slice a
  // frame. Once it has gone, what is left is made when first needed.
  const Scene* scene = SceneManager::hasActiveScene() ? &SceneManager::activeScene() : nullptr;
  if (!f.firstScene) f.firstScene = scene;
  if (!f.warmedUp && scene && scene != f.firstScene) {
    f.warmedUp = true;
    Log::info("renderer: " + std::to_string(f.surfaces.programsLeftToWarm()) +
              " surface programs left to make when first needed");
  }
  if (!f.warmedUp && f.warmUpOn) {
    const auto start = std::chrono::steady_clock::now();
    f.warmedUp = f.surfaces.warmUp(kWarmUpSecondsPerFrame);
    f.warmUpSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (f.warmedUp)
      Log::info("renderer: every surface program made and drawn once, in " +
                std::to_string(f.warmUpSeconds) + " s");
  }
  RenderStats::lastFrame() = RenderStats{};  // the scene's own draws, the warm-up's left out
  if (f.frames == 0 || interval <= 1 || Time::frameCount() % static_cast<uint64_t>(interval) == 0)
    drawFrame();
  ++f.frames;
  if (f.toOutput) present();
  f.screenshots.takeDue(f.targets.output);
  DrawLists::clear();
  if (f.frames % 120 == 0) f.cache.dropUnused();
}

// The frame, pass by pass.
void GlRenderer::drawFrame() {
  Frame& f = *frame_;
  std::vector<Camera*> cameras;
  for (Camera* c : Registry<Camera>::all())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  RenderSettings* settings = SceneManager::hasActiveScene() ? &RenderSettings::active() : nullptr;

  f.timer.beginFrame();
  // Sent first: its few tiles are shaded while the scene is gathered and sent.
  f.post.wideGlowFromLastFrame(settings);
  f.timer.mark("wide glow");
  glBindFramebuffer(GL_FRAMEBUFFER, f.targets.hdr.fbo);
  glViewport(0, 0, f.targets.hdr.width, f.targets.hdr.height);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty() && !f.warnedNoCamera) {
    Log::warning("no camera renders the scene; the screen shows only the UI");
    f.warnedNoCamera = true;
  }
  for (size_t i = 0; i < cameras.size(); ++i) drawCamera(*cameras[i], settings, i == 0);
  f.post.bloomAndComposite(settings, f.toOutput);
  f.timer.mark("bloom and tone mapping");
  f.ui.draw(f.targets.output, f.toOutput);
  f.timer.mark("ui");
}

// One camera's view into the scene target; the first camera's also has the sun's
// shadows and the sky.
void GlRenderer::drawCamera(const Camera& camera, RenderSettings* settings, bool first) {
  Frame& f = *frame_;
  Light* sun = settings ? settings->sun.get() : nullptr;
  const bool shadows =
      first && sun && sun->isActiveAndEnabled() && sun->shadows != LightShadows::None;
  if (first && !shadows) f.shadow.off();
  std::vector<Batch> opaque, blended, casters;
  gatherBatches(camera, opaque, blended, shadows ? &casters : nullptr);
  if (shadows) {
    f.shadow.draw(camera, settings, casters, f.surfaces);
    f.timer.mark("shadow");
  }
  f.lighting.prepare(camera, settings);
  f.surfaces.beginCamera();
  splitByLights(opaque, camera.transform().position(), f.lighting);
  f.opaque.draw(camera, opaque, first, f.targets.hdr, f.shadow.map(), f.surfaces);
  f.timer.mark("opaque");
  f.pools.draw(f.lighting, f.targets);
  f.timer.mark("lamp pools");
  if (first && settings && settings->skybox) {
    f.sky.draw(camera, *settings);
    f.timer.mark("sky");
  }
  f.transparent.draw(camera, blended, f.surfaces);
  f.timer.mark("transparent and particles");
}

void GlRenderer::present() {
  const Target& output = frame_->targets.output;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, output.width, output.height, 0, 0, Screen::windowWidth(),
                    Screen::windowHeight(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::requestScreenshot(double realtime, std::string file) {
  frame_->screenshots.request(realtime, std::move(file));
}

int GlRenderer::pendingScreenshots() const {
  return frame_->screenshots.pending();
}

int GlRenderer::failedScreenshots() const {
  return frame_->screenshots.failed();
}

std::vector<uint8_t> GlRenderer::readOutput(int& width, int& height) {
  return readPixels(frame_->targets.output, width, height);
}

bool GlRenderer::saveScreenshot(const std::string& file, std::string& error) {
  return savePng(frame_->targets.output, file, error);
}

void GlRenderer::warmUpDuringFirstScene(bool on) {
  frame_->warmUpOn = on;
}

size_t GlRenderer::surfaceProgramsLeftToWarm() const {
  return frame_->surfaces.programsLeftToWarm();
}

void GlRenderer::finish() {
  glFinish();
}

void GlRenderer::timePasses(bool on) {
  frame_->timer.setEnabled(on);
}

std::vector<GlRenderer::PassTime> GlRenderer::passTimes() const {
  std::vector<PassTime> out;
  for (const auto& [pass, ms] : frame_->timer.totals()) out.push_back({pass, ms});
  return out;
}

int GlRenderer::timedFrames() const {
  return frame_->timer.framesRead();
}

}  // namespace engine
