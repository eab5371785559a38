#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLists.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightClusters.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Projector.h"
#include "engine/render/Registry.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

constexpr int kShadowMapSize = 1024;          // texels per side
constexpr float kShadowRadius = 70.f;         // metres around the view that cast and take shadows
constexpr float kStreakSeconds = 1.f / 30.f;  // a streak is its velocity over this time
constexpr int kVertexFloats = 12;             // position 3, normal 3, uv 2, colour 4
constexpr size_t kEarlyFlushBatches = 8;      // lit opaque batches sent before the rest
constexpr size_t kMaxGroupsPerBatch = 8;      // draws one instanced batch may be split into
constexpr int kFewLights = 3;                 // lights a group may keep without a split

Color colorOr(const Material& m, const char* name, const Color& fallback) {
  return m.hasColor(name) ? m.getColor(name) : fallback;
}
float floatOr(const Material& m, const char* name, float fallback) {
  return m.hasFloat(name) ? m.getFloat(name) : fallback;
}

GLuint solidTexture(uint8_t value) {
  GLuint id = 0;
  const uint8_t px[4] = {value, value, value, 255};
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// Distance to the nearest point of the box: near things first hide the rest early.
float nearestDistance(const Vec3& eye, const Bounds& b) {
  return glm::distance(eye, glm::clamp(eye, b.min(), b.max()));
}

// Full-screen passes draw every pixel of their target as it is.
void screenPassState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void setBlend(MaterialBlend blend) {
  switch (blend) {
    case MaterialBlend::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case MaterialBlend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case MaterialBlend::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

}  // namespace

GlRenderer::GlRenderer() {
  using namespace ShaderSources;
  depth_ = std::make_unique<GlShader>("shadow depth", kDepthVertex, kDepthFragment);
  sky_ = std::make_unique<GlShader>("sky", kSkyVertex, kSkyFragment);
  bright_ = std::make_unique<GlShader>("bloom bright pass", kFullscreenVertex, kBrightFragment);
  blur_ = std::make_unique<GlShader>("bloom blur", kFullscreenVertex, blurFragment(false).c_str());
  nearBlur_ = std::make_unique<GlShader>("bloom blur (near and wide)", kFullscreenVertex,
                                         blurFragment(true).c_str());
  composite_ =
      std::make_unique<GlShader>("composite", kFullscreenVertex, compositeFragment(false).c_str());
  compositeScaled_ = std::make_unique<GlShader>("composite (scaled)", kFullscreenVertex,
                                                compositeFragment(true).c_str());
  billboard_ = std::make_unique<GlShader>("billboard", kBillboardVertex, kBillboardFragment);
  ui_ = std::make_unique<GlShader>("ui", kUiVertex, kUiFragment);

  white_ = solidTexture(255);
  black_ = solidTexture(0);
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  for (int i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                          reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei uiStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  // The sun's shadow map: a depth texture compared in the shader. Stored as floats,
  // the compare reads them as they are, with no fixed-point conversion per texel.
  glGenFramebuffers(1, &shadow_.fbo);
  glGenTextures(1, &shadow_.depth);
  glBindTexture(GL_TEXTURE_2D, shadow_.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderFault("the driver refuses a depth framebuffer for the shadow map");
  shadow_.width = shadow_.height = kShadowMapSize;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ensureTargets();
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  freeTarget(hdr_);
  for (Target& t : half_) freeTarget(t);
  freeTarget(wide_);
  freeTarget(glow_);
  freeTarget(output_);
  freeTarget(shadow_);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &billboardVao_);
  glDeleteBuffers(1, &billboardVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
}

void GlRenderer::freeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  t = Target{};
}

bool GlRenderer::makeTarget(Target& t, int w, int h, GLenum format, bool withDepth) {
  if (t.fbo && t.width == w && t.height == h) return false;
  freeTarget(t);
  t.width = w;
  t.height = h;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  const bool floating = format == GL_RGBA16F || format == GL_R11F_G11F_B10F;
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA, floating ? GL_FLOAT : GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) {
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderFault("the driver refuses a " + std::to_string(w) + "x" + std::to_string(h) +
                      " framebuffer");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void GlRenderer::ensureTargets() {
  const int rw = std::max(1, Screen::width()), rh = std::max(1, Screen::height());
  makeTarget(hdr_, rw, rh, GL_R11F_G11F_B10F, true);
  const int qw = std::max(1, rw / 4), qh = std::max(1, rh / 4);
  makeTarget(half_[0], qw, qh, GL_RGBA16F, false);
  const bool nearMade = makeTarget(half_[1], qw, qh, GL_RGBA16F, false);
  if (makeTarget(glow_, qw, qh, GL_RGBA16F, false) || nearMade) {
    // The near glow's pass writes the glow for the composite and the near glow alone.
    glBindFramebuffer(GL_FRAMEBUFFER, glow_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, half_[1].color, 0);
    const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, outputs);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw RenderFault("the driver refuses a framebuffer with two glow outputs");
    lastNearGlow_ = false;
  }
  makeTarget(wide_, std::max(1, rw / 12), std::max(1, rh / 12), GL_RGBA16F, false);
  makeTarget(output_, std::max(1, Screen::windowWidth()), std::max(1, Screen::windowHeight()),
             GL_RGBA8, false);
}

GlRenderer::GpuMesh& GlRenderer::upload(const MeshPtr& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  const bool sameSource = !g.source.expired() && g.source.lock() == mesh;
  if (sameSource && g.version == mesh->version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  }
  g.source = mesh;
  g.version = mesh->version();
  const Mesh& m = *mesh;
  if (!m.valid()) {
    g.indexCount = 0;
    Log::warning("mesh '" + m.name + "' has mismatched arrays and is not drawn");
    return g;
  }
  std::vector<float> data(m.vertices.size() * kVertexFloats);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    float* v = &data[i * kVertexFloats];
    const Vec3 n = m.normals.empty() ? kVecUp : m.normals[i];
    const Vec2 uv = m.uv.empty() ? Vec2(0.f) : m.uv[i];
    const Color c = m.colors.empty() ? Color(1.f) : m.colors[i];
    const float values[kVertexFloats] = {m.vertices[i].x,
                                         m.vertices[i].y,
                                         m.vertices[i].z,
                                         n.x,
                                         n.y,
                                         n.z,
                                         uv.x,
                                         uv.y,
                                         c.r,
                                         c.g,
                                         c.b,
                                         c.a};
    std::copy(values, values + kVertexFloats, v);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLenum usage = m.isDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  const size_t bytes = data.size() * sizeof(float);
  if (m.isDynamic() && g.vertexCapacity == m.vertices.size() && sameSource) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * 4),
                 m.triangles.data(), usage);
  }
  g.vertexCapacity = m.vertices.size();
  g.indexCount = static_cast<GLsizei>(m.triangles.size());
  glBindVertexArray(0);
  return g;
}

GLuint GlRenderer::texture(const TexturePtr& tex, GLuint fallback) {
  if (!tex || tex->width <= 0 || tex->height <= 0 ||
      tex->rgba.size() < static_cast<size_t>(tex->width) * tex->height * tex->bytesPerPixel())
    return fallback;
  GpuTexture& g = textures_[tex.get()];
  const bool sameSource = !g.source.expired() && g.source.lock() == tex;
  if (sameSource && g.version == tex->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.source = tex;
  g.version = tex->version;
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (tex->singleChannel)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->width, tex->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (tex->filterLinear && tex->repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    tex->filterLinear ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->filterLinear ? GL_LINEAR : GL_NEAREST);
  return g.id;
}

void GlRenderer::countDraw(uint64_t triangles) {
  RenderStats& s = RenderStats::lastFrame();
  ++s.drawCalls;
  s.triangles += triangles;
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
  RenderStats::lastFrame() = RenderStats{};
  ensureTargets();
  const int interval = Screen::renderFrameInterval();
  // The final picture goes straight to the window, saving a full-screen copy, except
  // when it must be kept: for a screenshot, or to show again on frames not drawn.
  const double now = Time::realtimeExact();
  const bool screenshotDue =
      std::any_of(screenshots_.begin(), screenshots_.end(),
                  [&](const ShotRequest& r) { return r.time <= now + 1e-9; });
  toOutput_ = screenshotDue || interval > 1;
  if (frames_ == 0 || interval <= 1 || Time::frameCount() % static_cast<uint64_t>(interval) == 0)
    drawFrame();
  ++frames_;
  if (toOutput_) present();
  takeDueScreenshots();
  DrawLists::clear();
  // Drop uploads whose meshes and textures are gone.
  if (frames_ % 120 == 0) {
    std::erase_if(meshes_, [](auto& kv) {
      if (!kv.second.source.expired()) return false;
      glDeleteVertexArrays(1, &kv.second.vao);
      glDeleteBuffers(1, &kv.second.vbo);
      glDeleteBuffers(1, &kv.second.ebo);
      return true;
    });
    std::erase_if(textures_, [](auto& kv) {
      if (!kv.second.source.expired()) return false;
      glDeleteTextures(1, &kv.second.id);
      return true;
    });
  }
}

void GlRenderer::collectBatches(const Camera& camera, std::vector<Batch>& opaque,
                                std::vector<Batch>& blended, std::vector<Batch>* casters) {
  using Key = std::tuple<const Mesh*, const Material*, bool, bool>;
  std::map<Key, size_t> seenIndex, casterIndex;
  std::vector<Batch> seen;
  const auto add = [](std::vector<Batch>& list, std::map<Key, size_t>& index, const Key& key,
                      const MeshRenderer& r, const Bounds& bounds, const Mat4& model) {
    auto [it, fresh] = index.emplace(key, list.size());
    if (fresh) {
      Batch b;
      b.mesh = r.filter()->sharedMesh;
      b.material = r.sharedMaterial;
      b.castShadows = r.castShadows;
      b.receiveShadows = r.receiveShadows;
      b.bounds = bounds;
      list.push_back(std::move(b));
    } else {
      list[it->second].bounds.encapsulate(bounds);
    }
    list[it->second].models.push_back(model);
    list[it->second].instanceBounds.push_back(bounds);
  };
  const Frustum frustum(camera.projectionMatrix() * camera.viewMatrix());
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    if (!r->isActiveAndEnabled() || !r->sharedMaterial) continue;
    MeshFilter* f = r->filter();
    if (!f || !f->sharedMesh || f->sharedMesh->triangles.empty()) continue;
    if (r->sharedMaterial->shader() == ShaderKind::Sky ||
        r->sharedMaterial->shader() == ShaderKind::Projector)
      continue;
    const Bounds bounds = r->bounds();
    const bool inView = frustum.sees(bounds);
    // Shadow casters are gathered without the view's culling: things behind the
    // camera throw shadows into it.
    const bool casts =
        casters && r->castShadows && r->sharedMaterial->blend == MaterialBlend::Opaque;
    if (!inView && !casts) continue;
    const Mat4 model = r->transform().localToWorldMatrix();
    const Key key{f->sharedMesh.get(), r->sharedMaterial.get(), r->castShadows, r->receiveShadows};
    if (inView) {
      add(seen, seenIndex, key, *r, bounds, model);
      ++RenderStats::lastFrame().renderers;
    }
    if (casts) add(*casters, casterIndex, key, *r, bounds, model);
  }
  const Vec3 eye = camera.transform().position();
  for (Batch& b : seen) b.sortDistance = nearestDistance(eye, b.bounds);
  for (Batch& b : seen)
    (b.material->blend == MaterialBlend::Opaque ? opaque : blended).push_back(std::move(b));
  std::sort(opaque.begin(), opaque.end(),
            [](const Batch& a, const Batch& b) { return a.sortDistance < b.sortDistance; });
  std::sort(blended.begin(), blended.end(),
            [](const Batch& a, const Batch& b) { return a.sortDistance > b.sortDistance; });
}

void GlRenderer::drawFrame() {
  std::vector<Camera*> cameras;
  for (Camera* c : Registry<Camera>::all())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  RenderSettings* settings = SceneManager::hasActiveScene() ? &RenderSettings::active() : nullptr;

  wideGlowFromLastFrame(settings);
  glBindFramebuffer(GL_FRAMEBUFFER, hdr_.fbo);
  glViewport(0, 0, hdr_.width, hdr_.height);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty() && !warnedNoCamera_) {
    Log::warning("no camera renders the scene; the screen shows only the UI");
    warnedNoCamera_ = true;
  }
  for (size_t i = 0; i < cameras.size(); ++i) drawCamera(*cameras[i], settings, i == 0);
  bloomAndComposite(settings);
  drawUi();
}

void GlRenderer::shadowPass(const Camera& camera, RenderSettings* settings,
                            const std::vector<Batch>& casters) {
  shadowMode_ = 0;
  Light* sun = settings ? settings->sun.get() : nullptr;
  if (!sun || !sun->isActiveAndEnabled() || sun->shadows == LightShadows::None ||
      sun->intensity <= 0.f || sun->shadowStrength <= 0.f)
    return;
  shadowMode_ = sun->shadows == LightShadows::Soft ? 2 : 1;
  shadowStrength_ = std::clamp(sun->shadowStrength, 0.f, 1.f);
  const Vec3 dir = glm::normalize(sun->transform().forward());
  const Vec3 centre =
      camera.transform().position() + camera.transform().forward() * (kShadowRadius * 0.6f);
  const Vec3 up = std::abs(dir.y) > 0.99f ? kVecForward : kVecUp;
  const Mat4 view = glm::lookAt(centre - dir * 200.f, centre, up);
  const Mat4 proj =
      glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.f, 400.f);
  shadowMatrix_ = proj * view;
  shadowVolume_ = Frustum(shadowMatrix_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
  glViewport(0, 0, shadow_.width, shadow_.height);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  depth_->use();
  depth_->set("uViewProj", shadowMatrix_);
  for (const Batch& b : casters) {
    Batch visible;
    visible.mesh = b.mesh;
    visible.material = b.material;
    for (size_t i = 0; i < b.models.size(); ++i)
      if (shadowVolume_.sees(b.instanceBounds[i])) visible.models.push_back(b.models[i]);
    if (!visible.models.empty()) drawBatch(visible, *depth_, false);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::prepareCamera(const Camera& camera, RenderSettings* settings) {
  ++cameraPass_;
  const Vec3 eye = camera.transform().position();
  CameraUniforms& u = cameraUniforms_;
  u.viewProj = camera.projectionMatrix() * camera.viewMatrix();
  u.eye = eye;
  const bool fog = settings && settings->fog;
  u.fogColor = fog ? Vec3(settings->fogColor) : Vec3(0.f);
  u.fogDensity = fog ? std::max(0.f, settings->fogDensity) : 0.f;
  u.ambient = settings ? Vec3(settings->ambientLight) : Vec3(0.2f);
  Light* sun = settings ? settings->sun.get() : nullptr;
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  u.sunDir = sun ? glm::normalize(sun->transform().forward()) : Vec3(0.f, -1.f, 0.f);
  u.sunColor = sun ? Vec3(sun->color) * sun->intensity : Vec3(0.f);

  // This frame's further lights and projectors, nearest first; each batch then
  // takes the ones that reach it, so a pixel pays only for the light it gets.
  frameLights_.clear();
  std::vector<std::pair<float, Light*>> lights;
  for (Light* l : Registry<Light>::all())
    if (l != sun && l->isActiveAndEnabled() && l->intensity > 0.f)
      lights.push_back({l->type == LightType::Directional
                            ? -1.f
                            : glm::distance(eye, l->transform().position()) - l->range,
                        l});
  std::stable_sort(lights.begin(), lights.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const Frustum view(camera.projectionMatrix() * camera.viewMatrix());
  for (const auto& [weight, light] : lights) {
    const Light& l = *light;
    LocalLight slot;
    const bool directional = l.type == LightType::Directional;
    const float type = directional ? 0.f : l.type == LightType::Point ? 1.f : 2.f;
    slot.a = Vec4(directional ? glm::normalize(l.transform().forward()) : l.transform().position(),
                  type);
    slot.b = Vec4(Vec3(l.color) * l.intensity, std::max(l.range, 1e-3f));
    slot.c = Vec4(glm::normalize(l.transform().forward()),
                  std::cos(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * Mathf::kDeg2Rad));
    slot.reach = directional ? LightReach::all()
                             : LightReach::ball(l.transform().position(), std::max(l.range, 1e-3f));
    if (!directional && !view.sees(slot.reach.box)) continue;
    frameLights_.push_back(slot);
  }
  RenderStats::lastFrame().lights = static_cast<int>(frameLights_.size());

  frameProjectors_.clear();
  std::vector<std::pair<float, Projector*>> projectors;
  for (Projector* p : Registry<Projector>::all())
    if (p->isActiveAndEnabled() && p->material && p->strength() > 0.f)
      projectors.push_back({glm::distance(eye, p->transform().position()), p});
  std::stable_sort(projectors.begin(), projectors.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, projector] : projectors) {
    const Projector& p = *projector;
    LocalLight slot;
    slot.matrix = p.viewProjection();
    slot.reach = LightReach::projection(slot.matrix);
    if (!view.sees(slot.reach.box)) continue;
    const Color tint = colorOr(*p.material, "_Color", Color(1.f));
    slot.b = Vec4(Vec3(tint) * tint.a * p.strength(), std::max(p.farClipPlane, 1e-3f));
    slot.a = Vec4(p.transform().position(), std::max(0.1f, floatOr(*p.material, "_Falloff", 1.5f)));
    frameProjectors_.push_back(slot);
  }
  RenderStats::lastFrame().projectors = static_cast<int>(frameProjectors_.size());
}

int GlRenderer::projectorSlots(int count) {
  // Programs exist for a few counts only; the spare slots hold nothing and add nothing.
  static constexpr int kSlots[] = {0, 1, 2, 3, 4, 6, 8, 12, kMaxProjectors};
  for (int slots : kSlots)
    if (count <= slots) return slots;
  return kMaxProjectors;
}

void GlRenderer::splitByLights(std::vector<Batch>& opaque, const Vec3& eye) const {
  const auto lightsReaching = [this](const Bounds& bounds) {
    LocalSelection local;
    selectLocalLights(bounds, local);
    return local.lightCount + local.projectorCount;
  };
  std::vector<Batch> out;
  out.reserve(opaque.size());
  bool split = false;
  for (Batch& b : opaque) {
    if (b.material->shader() != ShaderKind::Lit || b.models.size() < 2) {
      out.push_back(std::move(b));
      continue;
    }
    const auto groups =
        LightClusters::split(b.instanceBounds, lightsReaching, kMaxGroupsPerBatch, kFewLights);
    if (groups.size() == 1) {
      out.push_back(std::move(b));
      continue;
    }
    split = true;
    for (const auto& members : groups) {
      Batch piece;
      piece.mesh = b.mesh;
      piece.material = b.material;
      piece.castShadows = b.castShadows;
      piece.receiveShadows = b.receiveShadows;
      piece.bounds = b.instanceBounds[members.front()];
      for (size_t i : members) {
        piece.models.push_back(b.models[i]);
        piece.instanceBounds.push_back(b.instanceBounds[i]);
        piece.bounds.encapsulate(b.instanceBounds[i]);
      }
      piece.sortDistance = nearestDistance(eye, piece.bounds);
      out.push_back(std::move(piece));
    }
  }
  opaque = std::move(out);
  if (split)
    std::stable_sort(opaque.begin(), opaque.end(), [](const Batch& a, const Batch& b) {
      return a.sortDistance < b.sortDistance;
    });
}

void GlRenderer::selectLocalLights(const Bounds& bounds, LocalSelection& out) const {
  out = LocalSelection{};
  for (const LocalLight& l : frameLights_) {
    if (out.lightCount == kMaxLights) break;
    if (l.reach.reaches(bounds)) out.lights[static_cast<size_t>(out.lightCount++)] = &l;
  }
  // Uploaded directional first, then point, then spot, as the program expects.
  std::stable_sort(out.lights.begin(), out.lights.begin() + out.lightCount,
                   [](const LocalLight* x, const LocalLight* y) { return x->a.w < y->a.w; });
  for (int i = 0; i < out.lightCount; ++i)
    ++out.perKind[static_cast<size_t>(
        std::clamp(static_cast<int>(out.lights[static_cast<size_t>(i)]->a.w + 0.5f), 0, 2))];
  for (const LocalLight& p : frameProjectors_) {
    if (out.projectorCount == kMaxProjectors) break;
    if (p.reach.reaches(bounds)) out.projectors[static_cast<size_t>(out.projectorCount++)] = &p;
  }
}

GlShader& GlRenderer::surfaceProgram(const Batch& b, const LocalSelection& local) {
  const Material& m = *b.material;
  // Uploading binds on the active unit: keep each texture on its own.
  glActiveTexture(GL_TEXTURE0);
  const bool mainTex = texture(m.getTexture("_MainTex"), 0) != 0;
  const bool lit = m.shader() == ShaderKind::Lit;
  ShaderSources::LitVariant v;
  v.mainTex = mainTex;
  if (lit) {
    glActiveTexture(GL_TEXTURE1);
    v.emissionMap = texture(m.getTexture("_EmissionMap"), 0) != 0;
    // Beyond the shadow map nothing is shadowed: such a surface skips the lookups.
    v.shadowMode = b.receiveShadows && shadowVolume_.sees(b.bounds) ? shadowMode_ : 0;
    v.directionalLights = local.perKind[0];
    v.pointLights = local.perKind[1];
    v.spotLights = local.perKind[2];
    v.projectors = projectorSlots(local.projectorCount);
  }
  // Every count is below 32: five bits each.
  const uint64_t key =
      (lit ? 1u : 0u) | (v.mainTex ? 2u : 0u) | (v.emissionMap ? 4u : 0u) |
      static_cast<uint64_t>(v.shadowMode) << 3 | static_cast<uint64_t>(v.directionalLights) << 5 |
      static_cast<uint64_t>(v.pointLights) << 10 | static_cast<uint64_t>(v.spotLights) << 15 |
      static_cast<uint64_t>(v.projectors) << 20;
  SurfaceProgram& program = surfacePrograms_[key];
  if (!program.shader) {
    if (lit) {
      static const char* const kShadowNames[] = {"no shadows", "hard shadows", "soft shadows"};
      const std::string name = std::string("lit (") + kShadowNames[v.shadowMode] +
                               (v.mainTex ? ", texture" : "") +
                               (v.emissionMap ? ", emission map" : "") + ", " +
                               std::to_string(v.directionalLights + v.pointLights + v.spotLights) +
                               " lights, " + std::to_string(v.projectors) + " projectors)";
      program.shader = std::make_unique<GlShader>(name, ShaderSources::kLitVertex,
                                                  ShaderSources::litFragment(v).c_str());
    } else {
      program.shader = std::make_unique<GlShader>(mainTex ? "unlit (texture)" : "unlit",
                                                  ShaderSources::kLitVertex,
                                                  ShaderSources::unlitFragment(mainTex).c_str());
    }
  }
  program.shader->use();
  if (program.preparedPass != cameraPass_) {
    applyCameraUniforms(*program.shader, lit);
    program.preparedPass = cameraPass_;
  }
  return *program.shader;
}

void GlRenderer::applyCameraUniforms(GlShader& s, bool lit) {
  const CameraUniforms& u = cameraUniforms_;
  s.set("uViewProj", u.viewProj);
  s.set("uCameraPos", u.eye);
  s.set("uMainTex", 0);
  s.set("uFogColor", u.fogColor);
  s.set("uFogDensity", u.fogDensity);
  if (!lit) return;
  s.set("uEmissionMap", 1);
  s.set("uShadowMap", 2);
  s.set("uAmbient", u.ambient);
  s.set("uSunDir", u.sunDir);
  s.set("uSunColor", u.sunColor);
  s.set("uShadowMatrix", shadowMatrix_);
  s.set("uShadowStrength", shadowStrength_);
  s.set("uShadowTexel", 1.f / kShadowMapSize);
}

void GlRenderer::applyLocalLights(GlShader& s, const LocalSelection& local) {
  std::array<Vec4, kMaxLights> pos{}, col{}, spot{};
  for (size_t i = 0; i < static_cast<size_t>(local.lightCount); ++i) {
    pos[i] = local.lights[i]->a;
    col[i] = local.lights[i]->b;
    spot[i] = local.lights[i]->c;
  }
  glUniform4fv(s.location("uLightPos[0]"), kMaxLights, &pos[0][0]);
  glUniform4fv(s.location("uLightColor[0]"), kMaxLights, &col[0][0]);
  glUniform4fv(s.location("uLightSpot[0]"), kMaxLights, &spot[0][0]);
  std::array<Mat4, kMaxProjectors> matrices{};
  std::array<Vec4, kMaxProjectors> pcol{}, ppos{};
  for (size_t i = 0; i < static_cast<size_t>(local.projectorCount); ++i) {
    matrices[i] = local.projectors[i]->matrix;
    pcol[i] = local.projectors[i]->b;
    ppos[i] = local.projectors[i]->a;
  }
  // Spare slots: a zero matrix puts every point behind the projector.
  glUniformMatrix4fv(s.location("uProjMatrix[0]"), kMaxProjectors, GL_FALSE, &matrices[0][0][0]);
  glUniform4fv(s.location("uProjColor[0]"), kMaxProjectors, &pcol[0][0]);
  glUniform4fv(s.location("uProjPos[0]"), kMaxProjectors, &ppos[0][0]);
}

void GlRenderer::drawBatch(const Batch& b, GlShader& shader, bool materialUniforms,
                           const LocalSelection* local) {
  GpuMesh& g = upload(b.mesh);
  if (g.indexCount == 0 || b.models.empty()) return;
  if (materialUniforms) {
    const Material& m = *b.material;
    shader.set("uColor", Vec4(colorOr(m, "_Color", Color(1.f))));
    shader.set("uTiling", Vec2(floatOr(m, "_Tiling", 1.f)));
    glActiveTexture(GL_TEXTURE0);
    const GLuint mainTex = texture(m.getTexture("_MainTex"), 0);
    glBindTexture(GL_TEXTURE_2D, mainTex ? mainTex : white_);
    if (m.shader() == ShaderKind::Lit) {
      shader.set("uEmission", Vec4(colorOr(m, "_EmissionColor", Color(0.f))));
      // Worked out once a batch rather than once a pixel and light.
      const float gloss = std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f);
      const float shininess = 8.f + (256.f - 8.f) * gloss;
      shader.set("uShininess", shininess);
      shader.set("uSpecularScale", gloss * (shininess + 8.f) / 64.f);
      glActiveTexture(GL_TEXTURE1);
      const GLuint emissionMap = texture(m.getTexture("_EmissionMap"), 0);
      glBindTexture(GL_TEXTURE_2D, emissionMap ? emissionMap : white_);
      if (local) applyLocalLights(shader, *local);
    }
    setBlend(m.blend);
    if (m.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = b.models.size() * sizeof(Mat4);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), b.models.data());
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(i * sizeof(Vec4)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.models.size()));
  countDraw(static_cast<uint64_t>(g.indexCount / 3) * b.models.size());
  ++RenderStats::lastFrame().batches;
}

void GlRenderer::drawSky(const Camera& camera, RenderSettings& settings) {
  const Material& m = *settings.skybox;
  Light* sun = settings.sun.get();
  sky_->use();
  sky_->set("uInvViewProj", glm::inverse(camera.projectionMatrix() * camera.viewMatrix()));
  const float opacA = std::clamp(m.getFloat("_OpacA"), 0.f, 1.f);
  const float opacB = std::clamp(m.getFloat("_OpacB"), 0.f, 1.f);
  const auto layered = [&](const char* base, const char* a, const char* b) {
    const Vec3 c = glm::mix(Vec3(m.getColor(base)), Vec3(m.getColor(a)), opacA);
    return glm::mix(c, Vec3(m.getColor(b)), opacB);
  };
  sky_->set("uZenith", layered("_SkyColor", "_SkyColorA", "_SkyColorB"));
  sky_->set("uHorizon", layered("_HorizonColor", "_HorizonColorA", "_HorizonColorB"));
  sky_->set("uOpacA", opacA);
  sky_->set("uStars", m.getFloat("_StarDensity"));
  const bool sunOn = sun && sun->isActiveAndEnabled();
  sky_->set("uSunDir", sunOn ? glm::normalize(sun->transform().forward()) : Vec3(0.f, -1.f, 0.f));
  sky_->set("uSunColor", sunOn ? Vec3(sun->color) * sun->intensity : Vec3(0.f));
  sky_->set("uFogColor", Vec3(settings.fogColor));
  sky_->set("uHasFog", settings.fog ? 1.f : 0.f);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  fullscreenPass();
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void GlRenderer::drawCamera(const Camera& camera, RenderSettings* settings, bool first) {
  Light* sun = settings ? settings->sun.get() : nullptr;
  const bool shadows =
      first && sun && sun->isActiveAndEnabled() && sun->shadows != LightShadows::None;
  if (first && !shadows) shadowMode_ = 0;
  std::vector<Batch> opaque, blended, casters;
  collectBatches(camera, opaque, blended, shadows ? &casters : nullptr);
  if (shadows) shadowPass(camera, settings, casters);
  prepareCamera(camera, settings);
  splitByLights(opaque, camera.transform().position());
  // Unlit surfaces read no shadow map: sent first, they are binned while the
  // rasteriser threads still draw it, and the wait for them comes later.
  const size_t unlitCount =
      static_cast<size_t>(std::stable_partition(opaque.begin(), opaque.end(),
                                                [](const Batch& b) {
                                                  return b.material->shader() != ShaderKind::Lit;
                                                }) -
                          opaque.begin());
  glBindFramebuffer(GL_FRAMEBUFFER, hdr_.fbo);
  glViewport(0, 0, hdr_.width, hdr_.height);
  if (first) {
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // the engine's axes are left-handed: front faces wind clockwise
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_.depth);

  auto drawAll = [&](const std::vector<Batch>& batches, size_t flushAfter) {
    LocalSelection local;
    for (size_t i = 0; i < batches.size(); ++i) {
      const Batch& b = batches[i];
      if (b.material->shader() == ShaderKind::Lit)
        selectLocalLights(b.bounds, local);
      else
        local = LocalSelection{};
      drawBatch(b, surfaceProgram(b, local), true, &local);
      // A software rasteriser starts shading only what it has been handed: the nearest
      // batches, the costliest on screen, go now and are shaded while the rest are sent.
      if (i + 1 == flushAfter) glFlush();
    }
  };
  drawAll(opaque, unlitCount + kEarlyFlushBatches);
  if (first && settings && settings->skybox) drawSky(camera, *settings);
  drawAll(blended, 0);
  drawBillboards(camera);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::drawBillboards(const Camera& camera) {
  const auto& list = DrawLists::billboards();
  if (list.empty()) return;
  const Quat rot = camera.transform().rotation();
  billboard_->use();
  billboard_->set("uViewProj", camera.projectionMatrix() * camera.viewMatrix());
  billboard_->set("uCamRight", rot * kVecRight);
  billboard_->set("uCamUp", rot * kVecUp);
  billboard_->set("uCamForward", rot * kVecForward);
  billboard_->set("uStreakSeconds", kStreakSeconds);
  billboard_->set("uTexture", 0);
  std::vector<float> data;
  data.reserve(list.size() * 12);
  for (const Billboard& b : list) {
    const float values[12] = {b.position.x, b.position.y, b.position.z, b.size,
                              b.color.r,    b.color.g,    b.color.b,    b.color.a,
                              b.stretch.x,  b.stretch.y,  b.stretch.z,  b.rotation};
    data.insert(data.end(), values, values + 12);
  }
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Runs of the same texture and blend are one instanced call, in list order.
  size_t start = 0;
  while (start < list.size()) {
    size_t end = start + 1;
    while (end < list.size() && list[end].texture == list[start].texture &&
           list[end].blend == list[start].blend)
      ++end;
    if (list[start].blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    billboard_->set("uHasTexture", list[start].texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(list[start].texture, white_));
    for (int i = 0; i < 3; ++i)
      glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                            reinterpret_cast<void*>((start * 12 + i * 4) * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - start));
    countDraw(2 * (end - start));
    start = end;
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::fullscreenPass() {
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  countDraw(1);
}

void GlRenderer::blurInto(const Target& target, GLuint source) {
  blur_->use();
  blur_->set("uSource", 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.width, target.height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  blur_->set("uStep", Vec2(1.f / target.width, 1.f / target.height));
  fullscreenPass();
}

void GlRenderer::wideGlowFromLastFrame(RenderSettings* settings) {
  wideReady_ = false;
  if (!lastNearGlow_ || !settings || settings->bloomIntensity <= 0.f) return;
  // Its few tiles are shaded while this frame's batches are gathered and sent,
  // instead of in a wait of their own between the near glow and the composite.
  // So broad and soft a glow shows no trace of being a frame old.
  // Every later pass sets the state it draws with.
  screenPassState();
  blurInto(wide_, half_[1].color);
  glFlush();
  wideReady_ = true;
}

void GlRenderer::bloomAndComposite(RenderSettings* settings) {
  const float intensity = settings ? settings->bloomIntensity : 0.f;
  screenPassState();
  lastNearGlow_ = intensity > 0.f;
  if (intensity > 0.f) {
    glBindFramebuffer(GL_FRAMEBUFFER, half_[0].fbo);
    glViewport(0, 0, half_[0].width, half_[0].height);
    bright_->use();
    bright_->set("uSource", 0);
    // Four filtered taps a quarter-size texel apart: every scene pixel counts.
    bright_->set("uTexel", Vec2(2.f / hdr_.width, 2.f / hdr_.height));
    bright_->set("uThreshold", settings->bloomThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hdr_.color);
    fullscreenPass();
    // The wide glow is blurred at a twelfth of the size from a near glow; with no
    // last frame's to blur, from this frame's, made once more for it here.
    if (!wideReady_) {
      blurInto(half_[1], half_[0].color);
      blurInto(wide_, half_[1].color);
    }
    // The near glow, blurred at a quarter of the size, with the wide glow added.
    nearBlur_->use();
    nearBlur_->set("uSource", 0);
    nearBlur_->set("uWide", 1);
    nearBlur_->set("uStep", Vec2(1.f / glow_.width, 1.f / glow_.height));
    glBindFramebuffer(GL_FRAMEBUFFER, glow_.fbo);
    glViewport(0, 0, glow_.width, glow_.height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, wide_.color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, half_[0].color);
    fullscreenPass();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, toOutput_ ? output_.fbo : 0);
  glViewport(0, 0, output_.width, output_.height);
  GlShader& composite = hdr_.width == output_.width && hdr_.height == output_.height
                            ? *composite_
                            : *compositeScaled_;
  composite.use();
  composite.set("uScene", 0);
  composite.set("uGlow", 1);
  composite.set("uBloom", intensity);
  composite.set("uExposure", settings ? settings->exposure : 1.f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hdr_.color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, intensity > 0.f ? glow_.color : black_);
  fullscreenPass();
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawUi() {
  const auto& quads = DrawLists::ui();
  if (quads.empty()) return;
  std::vector<float> data;
  data.reserve(quads.size() * 48);
  for (const UiQuad& q : quads) {
    const float x0 = q.min.x, y0 = q.min.y, x1 = q.max.x, y1 = q.max.y;
    // uv (0,0) is the texture's top left, and the top of the quad is max.y.
    const float corners[6][4] = {{x0, y0, q.uvMin.x, q.uvMax.y}, {x1, y0, q.uvMax.x, q.uvMax.y},
                                 {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y0, q.uvMin.x, q.uvMax.y},
                                 {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y1, q.uvMin.x, q.uvMin.y}};
    for (const auto& c : corners) {
      const float v[8] = {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a};
      data.insert(data.end(), v, v + 8);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, toOutput_ ? output_.fbo : 0);
  glViewport(0, 0, output_.width, output_.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  ui_->use();
  ui_->set("uScreenSize", Vec2(std::max(1, Screen::width()), std::max(1, Screen::height())));
  ui_->set("uTexture", 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  size_t start = 0;
  while (start < quads.size()) {
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture &&
           quads[end].blend == quads[start].blend)
      ++end;
    if (quads[start].blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const TexturePtr& t = quads[start].texture;
    glBindTexture(GL_TEXTURE_2D, texture(t, white_));
    ui_->set("uSingleChannel", t && t->singleChannel ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                 static_cast<GLsizei>((end - start) * 6));
    countDraw(2 * (end - start));
    start = end;
  }
  glDisable(GL_BLEND);
}

void GlRenderer::present() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, output_.width, output_.height, 0, 0, Screen::windowWidth(),
                    Screen::windowHeight(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlRenderer::readOutput(int& width, int& height) {
  width = output_.width;
  height = output_.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

bool GlRenderer::saveScreenshot(const std::string& file, std::string& error) {
  int w = 0, h = 0;
  const std::vector<uint8_t> pixels = readOutput(w, h);
  return writePng(file, w, h, pixels, error);
}

void GlRenderer::requestScreenshot(double realtime, std::string file) {
  screenshots_.push_back({realtime, std::move(file)});
}

void GlRenderer::takeDueScreenshots() {
  const double now = Time::realtimeExact();
  for (auto it = screenshots_.begin(); it != screenshots_.end();) {
    if (it->time > now + 1e-9) {
      ++it;
      continue;
    }
    std::string error;
    if (saveScreenshot(it->file, error)) {
      Log::info("screenshot " + it->file);
    } else {
      Log::error("screenshot " + it->file + ": " + error);
      ++failedScreenshots_;
    }
    it = screenshots_.erase(it);
  }
}

}  // namespace engine
