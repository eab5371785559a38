#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShader.h"
#include "engine/render/LightReach.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class RenderSettings;
struct Billboard;

// The forward OpenGL 3.3 renderer. Per frame: the sun's shadow map; each camera's
// sky, opaque and blended meshes (renderers sharing mesh and material drawn as one
// instanced call) and billboards into a linear HDR target at the render size;
// bloom; tone mapping onto an output target at the window's size; the UI on top.
// The output is shown on the window and read back for screenshots.
// Needs a current GL 3.3 core context; construction throws RenderFault.
class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void render() override;
  void requestScreenshot(double realtime, std::string file) override;
  int pendingScreenshots() const override { return static_cast<int>(screenshots_.size()); }
  int failedScreenshots() const override { return failedScreenshots_; }

  // The driver failed while drawing; the program should stop with status 1.
  bool failed() const { return failed_; }
  // Reads the output target (window size, rows from the bottom): the latest frame
  // that was kept for a screenshot (or every frame when not all frames are drawn).
  std::vector<uint8_t> readOutput(int& width, int& height);
  bool saveScreenshot(const std::string& file, std::string& error);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCapacity = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    GLuint id = 0;
  };
  struct Batch {
    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
    bool receiveShadows = true;
    float sortDistance = 0.f;
    Bounds bounds;  // around every instance
    std::vector<Mat4> models;
    std::vector<Bounds> instanceBounds;  // one per model, in world space
  };
  // A light or projector of this frame, packed for the shader, with where it reaches.
  struct LocalLight {
    Vec4 a, b, c;
    Mat4 matrix{1.f};
    LightReach reach;
  };
  // One compiled variant of the lit or unlit program, and the camera pass whose
  // uniforms it holds.
  struct SurfaceProgram {
    std::unique_ptr<GlShader> shader;
    uint64_t preparedPass = 0;
  };
  static constexpr int kMaxLights = 8;
  static constexpr int kMaxProjectors = 16;
  // The lights and projectors one batch is drawn with; lights by kind.
  struct LocalSelection {
    std::array<const LocalLight*, kMaxLights> lights{};
    int lightCount = 0;
    std::array<int, 3> perKind{};  // directional, point, spot
    std::array<const LocalLight*, kMaxProjectors> projectors{};
    int projectorCount = 0;
  };
  // What every surface program of one camera is given.
  struct CameraUniforms {
    Mat4 viewProj{1.f};
    Vec3 eye{0.f};
    Vec3 fogColor{0.f};
    float fogDensity = 0.f;
    Vec3 ambient{0.2f};
    Vec3 sunDir{0.f, -1.f, 0.f};
    Vec3 sunColor{0.f};
  };
  struct ShotRequest {
    double time;
    std::string file;
  };

  void ensureTargets();
  // True when the target was made anew (its contents are undefined).
  bool makeTarget(Target& t, int w, int h, GLenum format, bool withDepth);
  void freeTarget(Target& t);
  GpuMesh& upload(const MeshPtr& mesh);
  GLuint texture(const TexturePtr& texture, GLuint fallback);

  void renderFrame();
  void drawFrame();
  // The batches the camera sees, and (when `casters` is given) every shadow caster.
  void collectBatches(const Camera& camera, std::vector<Batch>& opaque, std::vector<Batch>& blended,
                      std::vector<Batch>* casters);
  void shadowPass(const Camera& camera, RenderSettings* settings,
                  const std::vector<Batch>& casters);
  void drawCamera(const Camera& camera, RenderSettings* settings, bool first);
  void drawSky(const Camera& camera, RenderSettings& settings);
  // This camera's uniforms, lights and projectors, for the surface programs.
  void prepareCamera(const Camera& camera, RenderSettings* settings);
  // The program variant for a batch, in use, with this camera's uniforms set.
  GlShader& surfaceProgram(const Batch& b, const LocalSelection& local);
  // Lit instanced batches split into groups near fewer lights, the list re-sorted.
  void splitByLights(std::vector<Batch>& opaque, const Vec3& eye) const;
  // The lights and projectors that reach `bounds`, nearest first.
  void selectLocalLights(const Bounds& bounds, LocalSelection& out) const;
  // The projector slots of the program that takes `count` projectors.
  static int projectorSlots(int count);
  void applyCameraUniforms(GlShader& s, bool lit);
  void drawBatch(const Batch& b, GlShader& shader, bool materialUniforms,
                 const LocalSelection* local = nullptr);
  void applyLocalLights(GlShader& shader, const LocalSelection& local);
  void drawBillboards(const Camera& camera);
  void blurInto(const Target& target, GLuint source);
  // The wide glow, blurred from the last frame's near glow before this frame is sent.
  void wideGlowFromLastFrame(RenderSettings* settings);
  void bloomAndComposite(RenderSettings* settings);
  void drawUi();
  void present();
  void takeDueScreenshots();
  void fullscreenPass();
  void countDraw(uint64_t triangles);

  std::unordered_map<uint64_t, SurfaceProgram> surfacePrograms_;  // by what they do
  uint64_t cameraPass_ = 0;
  CameraUniforms cameraUniforms_;
  std::unique_ptr<GlShader> depth_, sky_, bright_, blur_, nearBlur_, composite_, compositeScaled_,
      billboard_, ui_;
  // At a quarter of the size, half_: the bright pass and the near glow; glow_: the near
  // and the wide glow added. wide_: the wide glow, at a twelfth.
  Target hdr_, half_[2], glow_, wide_, output_, shadow_;
  // half_[1] holds the last drawn frame's near glow, for this frame's wide glow.
  bool lastNearGlow_ = false;
  bool wideReady_ = false;  // wide_ already holds this frame's wide glow
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  GLuint white_ = 0, black_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint billboardVao_ = 0, billboardVbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  Mat4 shadowMatrix_{1.f};
  Frustum shadowVolume_{Mat4(1.f)};  // what the shadow map covers
  int shadowMode_ = 0;
  float shadowStrength_ = 0.f;
  std::vector<LocalLight> frameLights_;      // nearest first
  std::vector<LocalLight> frameProjectors_;  // nearest first
  std::vector<ShotRequest> screenshots_;
  int failedScreenshots_ = 0;
  uint64_t frames_ = 0;
  bool warnedNoCamera_ = false;
  bool failed_ = false;
  bool toOutput_ = true;  // this frame is drawn into output_ rather than the window
};

}  // namespace engine
