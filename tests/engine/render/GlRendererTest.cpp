#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "content/common/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderFault.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlShader.h"

// The leak checker of a sanitizer build, when there is one. Mesa loads and unloads
// its driver with the context and keeps some of its allocations (at start-up and
// while drawing); those come from a library that is gone by exit, so no
// suppression can name them. Leak tracking therefore pauses while a context lives.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

using engine::Vec3;

// A real GL context on SDL's offscreen driver: no display needed.
class GlRendererTest : public testing_render::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (__lsan_disable) __lsan_disable();
    window = engine::Window::open("test", 320, 180, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    engine::SceneManager::shutdown();
    window.reset();
    if (__lsan_enable) __lsan_enable();
    unsetenv("SDL_VIDEODRIVER");
    RenderFixture::TearDown();
  }
  void addCamera() {
    engine::GameObject& cam = scene().createObject("cam");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.f, 2.f, -10.f});
    cam.addComponent<engine::Camera>()->backgroundColor = engine::Color(0.f, 0.f, 0.3f, 1.f);
  }
  void addCubes(int count, const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject& o = scene().createObject("cube");
      o.transform().setPosition({(i % 20) * 0.5f - 5.f, (i / 20) * 0.5f, 5.f});
      o.addComponent<engine::MeshFilter>()->sharedMesh = mesh;
      o.addComponent<engine::MeshRenderer>()->sharedMaterial = material;
    }
  }
  std::unique_ptr<engine::Window> window;
};

TEST_F(GlRendererTest, AShaderThatFailsToCompileNamesItselfAndTheDriversMessage) {
  try {
    engine::gl::GlShader broken(
        "test sky", "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
        "#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }\n");
    FAIL() << "a broken shader compiled";
  } catch (const engine::RenderFault& fault) {
    const std::string text = fault.what();
    EXPECT_NE(text.find("shader 'test sky' (fragment) failed to compile: "), std::string::npos);
    EXPECT_NE(text.find("undefinedThing"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "not one line: " << text;
  }
}

TEST_F(GlRendererTest, RepeatedPropsAreOneDrawCallAndTheDrawListsAreEmptiedEachFrame) {
  engine::GlRenderer renderer;
  addCamera();
  content::ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(0.4f));
  const engine::MeshPtr cube = b.build("cube");
  const auto material = engine::Material::create("cube", engine::ShaderKind::Lit);
  addCubes(1, cube, material);
  renderer.render();
  renderer.render();  // the first frame blurs its wide glow from its own near glow
  const int oneCube = engine::RenderStats::lastFrame().drawCalls;
  addCubes(199, cube, material);
  engine::DrawLists::billboards().push_back(engine::Billboard{});
  engine::DrawLists::ui().push_back(engine::UiQuad{});
  renderer.render();
  const engine::RenderStats& s = engine::RenderStats::lastFrame();
  EXPECT_EQ(s.renderers, 200);
  EXPECT_EQ(s.batches, 1);
  // 199 more cubes, one billboard run and one UI run: two more calls, not 201.
  EXPECT_EQ(s.drawCalls, oneCube + 2);
  EXPECT_GE(s.triangles, 200u * 12u + 2u + 2u);
  EXPECT_TRUE(engine::DrawLists::billboards().empty());
  EXPECT_TRUE(engine::DrawLists::ui().empty());
  // A disabled renderer is not drawn.
  scene().find("cube")->getComponent<engine::MeshRenderer>()->setEnabled(false);
  renderer.render();
  EXPECT_EQ(engine::RenderStats::lastFrame().renderers, 199);
}

// Cars of one kind in their own paints: one draw, each in its own colour; a material
// that differs in more than its colour is drawn apart.
TEST_F(GlRendererTest, PaintsOfOneMeshAreOneDrawEachInItsOwnColour) {
  engine::GlRenderer renderer;
  engine::GameObject& cam = scene().createObject("cam");
  cam.transform().setPosition({0.f, 0.f, -10.f});
  cam.addComponent<engine::Camera>()->backgroundColor = engine::Color(0.f, 0.f, 0.f, 1.f);
  content::ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(2.f));
  const engine::MeshPtr cube = b.build("cube");
  const auto paint = engine::Material::create("paint", engine::ShaderKind::Unlit);
  const engine::Color colours[] = {
      {1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& o = scene().createObject("car");
    o.transform().setPosition({(i - 1) * 3.f, 0.f, 0.f});
    o.addComponent<engine::MeshFilter>()->sharedMesh = cube;
    const engine::MaterialPtr own = paint->clone();
    own->setColor(colours[i]);
    o.addComponent<engine::MeshRenderer>()->sharedMaterial = own;
  }
  char dir[] = "/tmp/ch-paints-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  renderer.requestScreenshot(0.0, file);
  renderer.render();
  EXPECT_EQ(engine::RenderStats::lastFrame().batches, 1);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
  ASSERT_TRUE(pixels);
  // 60 degrees high at 10 m: the view is 11.5 m tall and 20.5 m wide.
  for (int i = 0; i < 3; ++i) {
    const int x = static_cast<int>(w * (0.5f + (i - 1) * 3.f / 20.5f));
    const unsigned char* p = &pixels[(static_cast<size_t>(h / 2) * w + x) * 3];
    for (int c = 0; c < 3; ++c) {
      if (c == i)
        EXPECT_GT(p[c], 150) << i;
      else
        EXPECT_LT(p[c], 60) << i << " " << c;
    }
  }
  stbi_image_free(pixels);
  std::remove(file.c_str());
  rmdir(dir);
  // A different gloss is a different look: its own draw.
  scene().find("car")->getComponent<engine::MeshRenderer>()->sharedMaterial->setFloat("_Glossiness",
                                                                                      1.f);
  renderer.render();
  EXPECT_EQ(engine::RenderStats::lastFrame().batches, 2);
}

TEST_F(GlRendererTest, EveryEnabledCameraDrawsTheScene) {
  engine::GlRenderer renderer;
  addCamera();
  content::ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(0.4f));
  addCubes(3, b.build("cube"), engine::Material::create("cube", engine::ShaderKind::Unlit));
  engine::GameObject& second = scene().createObject("overlay camera");
  second.transform().setPosition({0.f, 5.f, -10.f});
  auto* overlay = second.addComponent<engine::Camera>();
  overlay->depth = 1.f;
  renderer.render();
  EXPECT_EQ(engine::RenderStats::lastFrame().renderers, 6);
  overlay->setEnabled(false);
  renderer.render();
  EXPECT_EQ(engine::RenderStats::lastFrame().renderers, 3);
}

TEST_F(GlRendererTest, ALowerRenderResolutionStillGivesScreenshotsAtTheWindowsSize) {
  engine::GlRenderer renderer;
  addCamera();
  engine::Screen::setResolution(160, 90, false, 30);
  char dir[] = "/tmp/ch-shot-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  renderer.requestScreenshot(0.0, file);
  renderer.render();
  EXPECT_EQ(renderer.pendingScreenshots(), 0);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, engine::Screen::windowWidth());
  EXPECT_EQ(h, engine::Screen::windowHeight());
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  // The camera's blue background fills the scaled-up frame.
  const unsigned char* centre = &pixels[(static_cast<size_t>(h / 2) * w + w / 2) * 3];
  EXPECT_GT(centre[2], centre[0] + 40);
  stbi_image_free(pixels);
  std::remove(file.c_str());
  rmdir(dir);
}

// Each surface is drawn with a program made for the lights that reach it: a pool
// and a lamp over a grey floor must light their own patches and nothing between.
TEST_F(GlRendererTest, PoolsAndLampsLightTheirOwnPatchesOfTheFloor) {
  engine::GlRenderer renderer;
  engine::GameObject& cam = scene().createObject("cam");
  cam.transform().setPosition({0.f, 10.f, 0.f});
  cam.transform().setEulerAngles({90.f, 0.f, 0.f});  // straight down, +x to the right
  cam.addComponent<engine::Camera>();
  content::ShapeBuilder floorBuilder;
  floorBuilder.faceBox(Vec3(0.f), Vec3(40.f, 0.1f, 40.f));
  const auto grey = engine::Material::create("floor", engine::ShaderKind::Lit);
  grey->setColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.f));
  engine::GameObject& floor = scene().createObject("floor");
  floor.addComponent<engine::MeshFilter>()->sharedMesh = floorBuilder.build("floor");
  floor.addComponent<engine::MeshRenderer>()->sharedMaterial = grey;

  engine::GameObject& pool = scene().createObject("pool");
  pool.transform().setPosition({-5.f, 4.f, 0.f});
  pool.transform().setRotation(engine::QuatMath::LookRotation(Vec3(0.f, -1.f, 0.f), Vec3(0, 0, 1)));
  auto* projector = pool.addComponent<engine::Projector>();
  projector->material = engine::Material::create("pool", engine::ShaderKind::Projector);
  projector->material->setFloat("_IntenceVal", 3.f);
  projector->fieldOfView = 40.f;
  projector->farClipPlane = 8.f;
  engine::GameObject& lamp = scene().createObject("lamp");
  lamp.transform().setPosition({5.f, 1.f, 0.f});
  auto* light = lamp.addComponent<engine::Light>();
  light->range = 3.f;
  light->intensity = 3.f;

  char dir[] = "/tmp/ch-pools-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  // At the full render scale and at a lower one: the scene drawn with fewer pixels
  // is stretched over the whole window.
  for (float scale : {1.f, 0.5f}) {
    SCOPED_TRACE(scale);
    engine::RenderScale::setScale(scale);
    renderer.requestScreenshot(0.0, file);
    renderer.render();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    const auto brightness = [&](float worldX) {
      // 60 degrees high at 10 m: the view is 11.5 m tall and 20.5 m wide.
      const int x = static_cast<int>(w * (0.5f + worldX / 20.5f));
      const unsigned char* p = &pixels[(static_cast<size_t>(h / 2) * w + x) * 3];
      return p[0] + p[1] + p[2];
    };
    const int between = brightness(0.f), underPool = brightness(-5.f), underLamp = brightness(5.f);
    EXPECT_GT(underPool, between + 60);
    EXPECT_GT(underLamp, between + 60);
    EXPECT_EQ(renderer.pendingScreenshots(), 0);
    stbi_image_free(pixels);
  }
  std::remove(file.c_str());
  rmdir(dir);
}

// A static pool is drawn over the opaque surfaces rather than in their programs: it
// must light the floor as the live projector does, seen from outside its frustum and
// from inside it (where the near faces of its box are behind the camera).
TEST_F(GlRendererTest, AStaticPoolLightsTheFloorAsALiveOneDoes) {
  engine::GlRenderer renderer;
  engine::GameObject& cam = scene().createObject("cam");
  cam.transform().setEulerAngles({90.f, 0.f, 0.f});  // straight down
  cam.addComponent<engine::Camera>();
  content::ShapeBuilder floorBuilder;
  floorBuilder.faceBox(Vec3(0.f), Vec3(40.f, 0.1f, 40.f));
  const auto grey = engine::Material::create("floor", engine::ShaderKind::Lit);
  grey->setColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.f));
  grey->setFloat("_Glossiness", 0.4f);
  engine::GameObject& floor = scene().createObject("floor");
  floor.addComponent<engine::MeshFilter>()->sharedMesh = floorBuilder.build("floor");
  floor.addComponent<engine::MeshRenderer>()->sharedMaterial = grey;
  engine::GameObject& pool = scene().createObject("pool");
  pool.transform().setPosition({0.f, 4.f, 0.f});
  pool.transform().setRotation(engine::QuatMath::LookRotation(Vec3(0.f, -1.f, 0.f), Vec3(0, 0, 1)));
  auto* projector = pool.addComponent<engine::Projector>();
  projector->material = engine::Material::create("pool", engine::ShaderKind::Projector);
  projector->material->setFloat("_IntenceVal", 3.f);
  projector->fieldOfView = 40.f;
  projector->nearClipPlane = 0.5f;
  projector->farClipPlane = 8.f;

  // The centre of the picture and a point 0.3 of the width to its right.
  char dir[] = "/tmp/ch-static-pool-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  const auto look = [&](std::array<int, 2>& out) {
    renderer.requestScreenshot(0.0, file);
    renderer.render();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels);
    for (int i = 0; i < 2; ++i) {
      const unsigned char* p =
          &pixels[(static_cast<size_t>(h / 2) * w + w / 2 + i * w * 3 / 10) * 3];
      out[static_cast<size_t>(i)] = p[0] + p[1] + p[2];
    }
    stbi_image_free(pixels);
  };
  for (float height : {10.f, 2.f}) {  // outside the pool's frustum, inside it
    SCOPED_TRACE(height);
    cam.transform().setPosition({0.f, height, 0.f});
    std::array<int, 2> live{}, baked{}, tight{}, dark{};
    projector->staticLight = false;
    look(live);
    projector->staticLight = true;
    look(baked);
    // A volume that ends just under the floor lights it alike.
    projector->volumeEnd = 4.2f;
    look(tight);
    projector->volumeEnd = 0.f;
    projector->setEnabled(false);
    look(dark);
    projector->setEnabled(true);
    EXPECT_GT(live[0], dark[0] + 60);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(baked[i], live[i], 6) << i;
      EXPECT_NEAR(tight[i], live[i], 6) << i;
    }
  }
  std::remove(file.c_str());
  rmdir(dir);
}

// The warm-up makes and draws programs off screen before the frame: the frame itself
// must come out as it does without it, and the warm-up stops with the first scene.
TEST_F(GlRendererTest, TheWarmUpMakesProgramsAheadAndLeavesTheFrameAsItIs) {
  addCamera();
  const auto grey = engine::Material::create("grey", engine::ShaderKind::Lit);
  addCubes(20, engine::Mesh::create("none"), grey);
  content::ShapeBuilder box;
  box.faceBox(Vec3(0.f), Vec3(2.f));
  addCubes(30, box.build("box"), grey);
  char dir[] = "/tmp/ch-warm-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  const auto frame = [&](bool warm, size_t& left, int& drawCalls) {
    engine::GlRenderer renderer;
    renderer.warmUpDuringFirstScene(warm);
    const size_t before = renderer.surfaceProgramsLeftToWarm();
    renderer.requestScreenshot(0.0, file);
    renderer.render();
    left = before - renderer.surfaceProgramsLeftToWarm();
    drawCalls = engine::RenderStats::lastFrame().drawCalls;
    int w = 0, h = 0;
    return renderer.readOutput(w, h);
  };
  size_t warmed = 0, none = 0;
  int warmDraws = 0, plainDraws = 0;
  const std::vector<uint8_t> plain = frame(false, none, plainDraws);
  const std::vector<uint8_t> warm = frame(true, warmed, warmDraws);
  EXPECT_EQ(none, 0u);
  EXPECT_GT(warmed, 0u);
  EXPECT_EQ(warmDraws, plainDraws);
  ASSERT_EQ(warm.size(), plain.size());
  size_t differing = 0;
  for (size_t i = 0; i < warm.size(); ++i) differing += std::abs(warm[i] - plain[i]) > 2;
  EXPECT_EQ(differing, 0u);
  std::remove(file.c_str());
  rmdir(dir);
}

// The wide glow of a frame is blurred from the frame before's near glow; the first
// frame, with none before it, blurs its own. Either way a still scene glows alike.
TEST_F(GlRendererTest, ABrightLampGlowsFarAroundItAlikeOnTheFirstFrameAndAfter) {
  engine::GlRenderer renderer;
  engine::GameObject& cam = scene().createObject("cam");
  cam.transform().setPosition({0.f, 0.f, -10.f});
  cam.addComponent<engine::Camera>()->backgroundColor = engine::Color(0.f, 0.f, 0.f, 1.f);
  content::ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(0.3f));
  const auto hot = engine::Material::create("lamp", engine::ShaderKind::Unlit);
  hot->setColor("_Color", engine::Color(8.f, 8.f, 8.f, 1.f));
  engine::GameObject& lamp = scene().createObject("lamp");
  lamp.addComponent<engine::MeshFilter>()->sharedMesh = b.build("lamp");
  lamp.addComponent<engine::MeshRenderer>()->sharedMaterial = hot;

  char dir[] = "/tmp/ch-glow-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string file = std::string(dir) + "/shot.png";
  // Brightness 40 px right of the lamp: beyond its near glow, inside its wide one.
  const auto glowBeside = [&] {
    renderer.requestScreenshot(0.0, file);
    renderer.render();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    EXPECT_TRUE(pixels);
    if (!pixels) return 0;
    const unsigned char* p = &pixels[(static_cast<size_t>(h / 2) * w + w / 2 + 40) * 3];
    const int sum = p[0] + p[1] + p[2];
    stbi_image_free(pixels);
    return sum;
  };
  const int first = glowBeside();
  const int second = glowBeside();
  const int third = glowBeside();
  EXPECT_GT(first, 12);  // black without the wide glow, but for the dither
  EXPECT_NEAR(second, first, 3);
  EXPECT_NEAR(third, first, 3);
  engine::RenderSettings::active().bloomIntensity = 0.f;
  EXPECT_LE(glowBeside(), 3);
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(NullRendererTest, DrawsNothingButEmptiesTheListsAndRefusesScreenshots) {
  engine::Log::setQuiet(true);
  engine::NullRenderer renderer;
  engine::DrawLists::ui().push_back(engine::UiQuad{});
  engine::DrawLists::billboards().push_back(engine::Billboard{});
  const int warnings = engine::Log::warningCount();
  renderer.requestScreenshot(1.0, "x.png");
  EXPECT_EQ(engine::Log::warningCount(), warnings + 1);
  renderer.render();
  EXPECT_TRUE(engine::DrawLists::ui().empty());
  EXPECT_TRUE(engine::DrawLists::billboards().empty());
  EXPECT_EQ(renderer.pendingScreenshots(), 0);
  engine::Log::setQuiet(false);
}

// With timing on, each pass that ran has its GPU time, in the order the frame runs
// them; a second camera's passes add to the first's, and with timing off nothing
// is timed.
TEST_F(GlRendererTest, PassTimesFollowTheFramesPassesInOrder) {
  engine::GlRenderer renderer;
  addCamera();
  content::ShapeBuilder b;
  b.faceBox(Vec3(0.f), Vec3(0.4f));
  addCubes(20, b.build("cube"), engine::Material::create("cube", engine::ShaderKind::Lit));
  engine::GameObject& sunObject = scene().createObject("sun");
  sunObject.transform().setEulerAngles({50.f, 30.f, 0.f});
  auto* sun = sunObject.addComponent<engine::Light>();
  sun->type = engine::LightType::Directional;
  sun->shadows = engine::LightShadows::Soft;
  engine::RenderSettings::active().sun = sun;
  engine::RenderSettings::active().skybox =
      engine::Material::create("sky", engine::ShaderKind::Sky);
  engine::GameObject& second = scene().createObject("overlay camera");
  second.addComponent<engine::Camera>()->depth = 1.f;

  renderer.render();
  EXPECT_TRUE(renderer.passTimes().empty()) << "timed while timing is off";
  renderer.timePasses(true);
  for (int i = 0; i < 4; ++i) {
    renderer.render();
    renderer.finish();
  }
  EXPECT_EQ(renderer.timedFrames(), 3) << "the last frame is read when the next begins";
  std::vector<std::string> passes;
  for (const auto& p : renderer.passTimes()) {
    passes.push_back(p.pass);
    EXPECT_GE(p.milliseconds, 0.0) << p.pass;
  }
  EXPECT_EQ(passes, (std::vector<std::string>{"wide glow", "shadow", "opaque", "lamp pools", "sky",
                                              "transparent and particles", "bloom and tone mapping",
                                              "ui"}));
  renderer.timePasses(false);
  renderer.render();
  EXPECT_TRUE(renderer.passTimes().empty());
}

}  // namespace
