/*
 * Draws batches of instanced meshes, choosing for each the shader variant that fits its textures,
 * shadows and nearby lights. drawAll() selects the lights, program() turns them into a variant,
 * made() finds or compiles it, and draw() sets the material and sends the instances.
 * drawInstances() skips those choices and draws with the caller's shader, as the shadow pass does.
 * Programs are kept by key and get the camera's uniforms once per camera, so beginCamera() has to
 * come before each camera's drawing. warmUp() compiles and draws the variants ahead of time, a few
 * per call.
 */
#include "engine/render/gl/SurfaceDraw.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/render/RenderStats.h"
#include "engine/render/gl/DrawState.h"
#include "engine/render/gl/SurfaceShaders.h"

namespace engine::gl {

static_assert(kMaxLights == kMaxProjectors, "one set of slot counts serves both");
int slotsFor(int count) {
  // Rounding up keeps the number of variants small: 3 lights use the 4-slot program, and 5 use the
  // one with kMaxLights. The slots left over are filled by applyLocalLights().
  static constexpr int kSlots[] = {0, 1, 2, 4, kMaxLights};
  for (int slots : kSlots)
    if (count <= slots) return slots;
  return kMaxLights;
}

// Every program a frame can ask for, the likeliest first: the unlit; then the lit
// without textures (all of the highway's) by how often their light and projector
// counts and shadows come up (the night's fill light and the dashboard's, the
// headlights' pair, soft shadows or none); the textured ones last.
std::vector<std::pair<bool, LitVariant>> surfaceProgramsToWarm() {
  // Each entry is a rank, lower meaning sooner, then whether the program is lit, then its variant.
  std::vector<std::pair<int, std::pair<bool, LitVariant>>> ranked;
  for (bool mainTex : {false, true}) {
    LitVariant v;
    v.mainTex = mainTex;
    ranked.push_back({mainTex ? 100 : 0, {false, v}});
  }
  // Indexed by slot count, so the entries for counts slotsFor() never returns are only fillers.
  // One light, two projectors and soft shadows give 1 + 0 + 0 + 0 = 1, next after the plain unlit
  // program at 0; four lights, one projector and hard shadows give 1 + 2 + 2 + 1 = 6.
  const int lightRank[] = {3, 0, 0, 2, 2, 2, 2, 2, 3};      // by slot count 0..8
  const int projectorRank[] = {0, 2, 0, 2, 1, 3, 3, 3, 2};  // by slot count 0..8
  const int shadowRank[] = {0, 1, 0};                       // none, hard, soft
  // Two bits, 1 for the main texture and 2 for the emission map. Any texture adds 100, which puts
  // these programs behind all the untextured ones. The loops make 4 * 5 * 5 * 3 = 300 lit
  // variants.
  for (int textures = 0; textures < 4; ++textures)
    for (int lights : {0, 1, 2, 4, kMaxLights})
      for (int projectors : {0, 1, 2, 4, kMaxProjectors})
        for (int shadowMode : {0, 1, 2}) {
          LitVariant v;
          v.mainTex = (textures & 1) != 0;
          v.emissionMap = (textures & 2) != 0;
          v.lights = lights;
          v.projectors = projectors;
          v.shadowMode = shadowMode;
          const int rank = 1 + lightRank[lights] + projectorRank[projectors] +
                           shadowRank[shadowMode] + (textures ? 100 : 0);
          ranked.push_back({rank, {true, v}});
        }
  // A stable sort leaves equal ranks in the order of the loops above, so the warm-up order is the
  // same on each run.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<bool, LitVariant>> out;
  for (const auto& [rank, program] : ranked) out.push_back(program);
  return out;
}

SurfaceDraw::SurfaceDraw(GpuCache& cache, const CameraLighting& lighting, const ShadowMap& shadow)
    : cache_(cache), lighting_(lighting), shadow_(shadow), toWarm_(surfaceProgramsToWarm()) {
  glGenBuffers(1, &instanceVbo_);
}

// The warm-up names are still 0 if warmUp() never had anything to draw, hence the test.
SurfaceDraw::~SurfaceDraw() {
  glDeleteBuffers(1, &instanceVbo_);
  if (warmSurface_) glDeleteTextures(1, &warmSurface_);
  freeTarget(warmTarget_);
}

// Meant to be called again until it returns true. Each call with work left draws at least one
// program and looks at the clock only afterwards, so it can overrun `seconds` by the cost of one
// program. A budget of 0 thus still makes progress.
bool SurfaceDraw::warmUp(double seconds) {
  if (warmNext_ >= toWarm_.size()) return true;
  if (!warmTarget_.fbo) {
    // The scene target's formats, at a few pixels.
    makeTarget(warmTarget_, 4, 4, GL_R11F_G11F_B10F, true);
    glGenTextures(1, &warmSurface_);
    glBindTexture(GL_TEXTURE_2D, warmSurface_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // makeTarget() leaves framebuffer 0 bound, so the target has to be bound again before the
    // second output is attached.
    glBindFramebuffer(GL_FRAMEBUFFER, warmTarget_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, warmSurface_, 0);
    warmMesh_ = Mesh::create("warm-up");
    warmMesh_->vertices = {{-1.f, -1.f, 0.5f}, {3.f, -1.f, 0.5f}, {-1.f, 3.f, 0.5f}};
    warmMesh_->normals = {{0.f, 0.f, -1.f}, {0.f, 0.f, -1.f}, {0.f, 0.f, -1.f}};
    warmMesh_->triangles = {0, 1, 2};
    warmMesh_->recalculateBounds();
    warmLit_ = Material::create("warm-up", ShaderKind::Lit);
    warmUnlit_ = Material::create("warm-up", ShaderKind::Unlit);
  }
  // The clock starts after the one-time set-up, which is therefore not charged to the budget.
  const auto start = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, warmTarget_.fbo);
  glViewport(0, 0, warmTarget_.width, warmTarget_.height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  do {
    const auto& [lit, v] = toWarm_[warmNext_++];
    drawOnceOffScreen(lit, v);
  } while (warmNext_ < toWarm_.size() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               seconds);
  // The last draw was a blended one; its blending must not leak into the frame.
  setBlend(MaterialBlend::Opaque);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return warmNext_ >= toWarm_.size();
}

// As the opaque pass draws it (colour and surface out), then as the transparent pass
// does (colour alone, blended; the unlit added as well).
void SurfaceDraw::drawOnceOffScreen(bool lit, const LitVariant& v) {
  // made() stores the program under its key, so program() later finds it compiled. preparedPass is
  // not touched here although the view matrix below is replaced by an identity, so beginCamera()
  // must run before real drawing for the right matrix to be set again.
  GlShader& shader = *made(lit, v).shader;
  shader.use();
  applyCameraUniforms(shader, lit);
  shader.set("uViewProj", Mat4(1.f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.white());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, cache_.white());
  glActiveTexture(GL_TEXTURE2);
  // Units 0, 1 and 2 match the sampler numbers set in applyCameraUniforms().
  glBindTexture(GL_TEXTURE_2D, shadow_.target.depth);
  Batch b;
  b.mesh = warmMesh_;
  b.material = lit ? warmLit_ : warmUnlit_;
  b.models = {Mat4(1.f)};
  b.instanceBounds = {warmMesh_->bounds()};
  b.bounds = warmMesh_->bounds();
  // An empty selection, not null: the light arrays are then still uploaded, with every slot spare.
  const LocalSelection none;
  const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(2, outputs);
  // The same triangle is drawn again at the same depth, which GL_LESS would reject without a clear
  // before each draw.
  glClear(GL_DEPTH_BUFFER_BIT);
  b.material->blend = MaterialBlend::Opaque;
  draw(b, shader, true, lit ? &none : nullptr);
  glDrawBuffers(1, outputs);
  for (MaterialBlend blend : {MaterialBlend::Alpha, MaterialBlend::Additive}) {
    if (lit && blend == MaterialBlend::Additive) continue;
    glClear(GL_DEPTH_BUFFER_BIT);
    b.material->blend = blend;
    draw(b, shader, true, lit ? &none : nullptr);
  }
}

// Raising the number makes every program's preparedPass out of date at once, without visiting
// them. The lighting and the shadow map must be up to date before the first draw that follows,
// since that is when their values are copied.
void SurfaceDraw::beginCamera() {
  ++cameraPass_;
}

// `flushAfter` counts batches from the front, so the list is expected nearest first. With 0, or a
// number beyond the list, no flush happens.
void SurfaceDraw::drawAll(const std::vector<Batch>& batches, size_t flushAfter) {
  LocalSelection local;
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    // `local` is reused from batch to batch, so an unlit batch has to clear what the last lit one
    // selected.
    if (b.material->shader() == ShaderKind::Lit)
      lighting_.select(b.bounds, local);
    else
      local = LocalSelection{};
    draw(b, program(b, local), true, &local);
    // A software rasteriser starts shading only what it has been handed: the nearest
    // batches, the costliest on screen, go now and are shaded while the rest are sent.
    if (i + 1 == flushAfter) glFlush();
  }
}

// The caller sets the shader, blending and culling itself; neither material uniforms nor lights
// are touched.
void SurfaceDraw::drawInstances(const Batch& b, GlShader& shader) {
  draw(b, shader, false, nullptr);
}

GlShader& SurfaceDraw::program(const Batch& b, const LocalSelection& local) {
  const Material& m = *b.material;
  // Uploading binds on the active unit: keep each texture on its own.
  glActiveTexture(GL_TEXTURE0);
  // The variant follows what the cache returns: a result of 0 counts as no texture, even if the
  // material names one.
  const bool mainTex = cache_.texture(m.getTexture("_MainTex"), 0) != 0;
  const bool lit = m.shader() == ShaderKind::Lit;
  LitVariant v;
  v.mainTex = mainTex;
  if (lit) {
    glActiveTexture(GL_TEXTURE1);
    v.emissionMap = cache_.texture(m.getTexture("_EmissionMap"), 0) != 0;
    // Beyond the shadow map nothing is shadowed: such a surface skips the lookups.
    v.shadowMode = b.receiveShadows && shadow_.volume.sees(b.bounds) ? shadow_.mode : 0;
    // Only the rounded counts reach the variant; the lights themselves are sent later by draw().
    v.lights = slotsFor(local.lightCount);
    v.projectors = slotsFor(local.projectorCount);
  }
  SurfaceProgram& program = made(lit, v);
  program.shader->use();
  // Uniform values stay with a GL program, so one upload per camera is enough however many batches
  // share it. The program must be in use first, as uniform calls act on the current one.
  if (program.preparedPass != cameraPass_) {
    applyCameraUniforms(*program.shader, lit);
    program.preparedPass = cameraPass_;
  }
  return *program.shader;
}

// Returns the program for a variant, compiling it at the first request, which is the stall that
// warmUp() moves out of the frame. Bits 0 to 2 of the key are flags, 3 and 4 the shadow mode, 5 to
// 9 the lights and 10 to 14 the projectors. Lit, untextured, soft shadows, one light and two
// projectors give 1 + 16 + 32 + 2048 = 2097.
SurfaceDraw::SurfaceProgram& SurfaceDraw::made(bool lit, const LitVariant& v) {
  // Every count is below 32: five bits each.
  const uint64_t key = (lit ? 1u : 0u) | (v.mainTex ? 2u : 0u) | (v.emissionMap ? 4u : 0u) |
                       static_cast<uint64_t>(v.shadowMode) << 3 |
                       static_cast<uint64_t>(v.lights) << 5 |
                       static_cast<uint64_t>(v.projectors) << 10;
  SurfaceProgram& program = programs_[key];
  if (!program.shader) {
    if (lit) {
      static const char* const kShadowNames[] = {"no shadows", "hard shadows", "soft shadows"};
      const std::string name =
          std::string("lit (") + kShadowNames[v.shadowMode] + (v.mainTex ? ", texture" : "") +
          (v.emissionMap ? ", emission map" : "") + ", " + std::to_string(v.lights) + " lights, " +
          std::to_string(v.projectors) + " projectors)";
      program.shader = std::make_unique<GlShader>(name, kSurfaceVertex, litFragment(v).c_str());
    } else {
      program.shader = std::make_unique<GlShader>(v.mainTex ? "unlit (texture)" : "unlit",
                                                  kSurfaceVertex, unlitFragment(v.mainTex).c_str());
    }
  }
  return program;
}

void SurfaceDraw::applyCameraUniforms(GlShader& s, bool lit) {
  const CameraUniforms& u = lighting_.uniforms();
  s.set("uViewProj", u.viewProj);
  s.set("uCameraPos", u.eye);
  // Samplers hold texture unit numbers, which must agree with the units draw() binds to: 0 here, 1
  // for the emission map.
  s.set("uMainTex", 0);
  s.set("uFogColor", u.fogColor);
  s.set("uFogDensity", u.fogDensity);
  // The rest is lighting, which the unlit programs do without.
  if (!lit) return;
  s.set("uEmissionMap", 1);
  s.set("uShadowMap", 2);
  s.set("uAmbient", u.ambient);
  s.set("uSunDir", u.sunDir);
  s.set("uSunColor", u.sunColor);
  s.set("uShadowMatrix", shadow_.matrix);
  s.set("uShadowStrength", shadow_.strength);
  // The width of one shadow texel in texture coordinates, 1/1024.
  s.set("uShadowTexel", 1.f / kShadowMapSize);
}

// Whole arrays are sent for each lit batch, spare slots included. Otherwise a batch with three
// lights in a four-slot program would keep the fourth light of the batch before it. Where a
// shader's array is shorter, GL ignores the elements past its end.
void SurfaceDraw::applyLocalLights(GlShader& s, const LocalSelection& local) {
  std::array<Vec4, kMaxLights> pos{}, col{}, spot{};
  col.fill(Vec4(0.f, 0.f, 0.f, 1.f));  // a spare slot: no light, and a reach to divide by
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

// Sends one batch as a single instanced draw call. `materialUniforms` is false for depth-only
// drawing, where the material supplies no textures, blending or culling; `local` may be null, and
// then the light uniforms keep their values.
void SurfaceDraw::draw(const Batch& b, GlShader& shader, bool materialUniforms,
                       const LocalSelection* local) {
  GpuCache::GpuMesh& g = cache_.mesh(b.mesh);
  // Leaves before any state is changed, so an empty batch costs no draw call and is not counted.
  if (g.indexCount == 0 || b.models.empty()) return;
  if (materialUniforms) {
    const Material& m = *b.material;
    shader.set("uColor", Vec4(1.f));  // each instance brings its material's colour
    shader.set("uTiling", Vec2(floatOr(m, "_Tiling", 1.f)));
    glActiveTexture(GL_TEXTURE0);
    const GLuint mainTex = cache_.texture(m.getTexture("_MainTex"), 0);
    // White is bound when there is no texture, so the unit does not keep the one from the batch
    // before.
    glBindTexture(GL_TEXTURE_2D, mainTex ? mainTex : cache_.white());
    if (m.shader() == ShaderKind::Lit) {
      shader.set("uEmission", Vec4(colorOr(m, "_EmissionColor", Color(0.f))));
      // Worked out once a batch rather than once a pixel and light.
      const float gloss = std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f);
      // Gloss 0 gives an exponent of 8, 0.5 gives 132 and 1 gives 256.
      const float shininess = 8.f + (256.f - 8.f) * gloss;
      shader.set("uShininess", shininess);
      shader.set("uGloss", gloss);
      // A tighter highlight has to be brighter to reflect as much light, so the scale grows with
      // the exponent: 0 at gloss 0, about 1.09 at 0.5 and 4.125 at 1.
      shader.set("uSpecularScale", gloss * (shininess + 8.f) / 64.f);
      glActiveTexture(GL_TEXTURE1);
      const GLuint emissionMap = cache_.texture(m.getTexture("_EmissionMap"), 0);
      glBindTexture(GL_TEXTURE_2D, emissionMap ? emissionMap : cache_.white());
      if (local) applyLocalLights(shader, *local);
    }
    // Blending and culling are set for each material batch, both on and off, so nothing carries
    // over from the one before.
    setBlend(m.blend);
    if (m.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(g.vao);
  // Must be bound before the attribute pointers below, because each pointer records the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Each instance: its matrix, then its colour (white where the batch has none: the
  // shadow map's, drawn without materials).
  instances_.clear();
  // Used for instances past the end of `tints`, which may be shorter than `models` or empty.
  const Color fallback = b.material ? colorOr(*b.material, "_Color", Color(1.f)) : Color(1.f);
  for (size_t i = 0; i < b.models.size(); ++i)
    instances_.push_back({b.models[i], Vec4(i < b.tints.size() ? b.tints[i] : fallback)});
  const size_t bytes = instances_.size() * sizeof(Instance);
  // Fresh storage for each draw lets the driver keep the old contents for draws still waiting,
  // instead of stalling until they finish. It also lets one buffer serve every batch, whatever its
  // size.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances_.data(), GL_STREAM_DRAW);
  // A mat4 attribute takes four locations, one per column: 4 to 7 hold the matrix and 8 the
  // colour, at offsets 0, 16, 32, 48 and 64. This must match the order of Instance's fields and
  // the locations in the vertex shaders. The divisor of 1 moves to the next record once per
  // instance, not once per vertex.
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(i * sizeof(Vec4)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(b.models.size()));
  // Triangles times instances: 36 indices drawn for 10 instances count as 120. The batch count
  // rises by one however many instances there are, and shadow draws are counted too.
  countDraw(static_cast<uint64_t>(g.indexCount / 3) * b.models.size());
  ++RenderStats::lastFrame().batches;
}

}  // namespace engine::gl
