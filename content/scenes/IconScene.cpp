#include "content/scenes/IconScene.h"

#include "content/road/HighwaySegments.h"
#include "content/scenes/NightEnvironment.h"
#include "content/ui/Palette.h"
#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

void buildIconScene(engine::Scene& s) {
  buildNightEnvironment(s);

  // The road runs from the bottom corners to a point under the lettering, as it
  // does in the title, seen from a little higher so that the lanes read when small.
  buildStraightHighwayLooks(s);
  GameObject& cam = s.createObject("IconCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec3(0.f, 3.2f, 4.f));
  cam.transform().setRotation(
      engine::QuatMath::LookRotation(glm::normalize(Vec3(0.f, -0.03f, 1.f))));
  auto* camera = cam.addComponent<engine::Camera>();
  camera->fieldOfView = 60.f;
  camera->farClipPlane = 1400.f;

  // A square canvas: the icon is laid out in 1000 units whatever its pixel size.
  GameObject& canvasObject = s.createObject("IconCanvas");
  auto* canvas = canvasObject.addComponent<engine::Canvas>();
  canvas->referenceResolution = Vec2(1000.f, 1000.f);
  canvas->matchWidthOrHeight = 1.f;
  engine::Transform* root = &canvasObject.transform();

  GameObject& band = uiObject(s, "IconSunset", root, Vec2(0.5f, 0.76f), Vec2(0.5f, 0.76f),
                              Vec2(0.5f), Vec2(0), Vec2(1000, 420));
  auto* stripe = band.addComponent<engine::RawImage>();
  stripe->texture = sunsetStripe();
  stripe->raycastTarget = false;
  GameObject& title = uiObject(s, "IconTitle", root, Vec2(0.5f, 0.77f), Vec2(0.5f, 0.77f),
                               Vec2(0.5f), Vec2(0), Vec2(1000, 300));
  addText(title, "CASSETTE", 270, palette::kWhite, TextAnchor::MiddleCenter);
  GameObject& subtitle = uiObject(s, "IconSubtitle", root, Vec2(0.5f, 0.53f), Vec2(0.5f, 0.53f),
                                  Vec2(0.5f), Vec2(0), Vec2(1000, 200));
  addText(subtitle, "HIGHWAY", 200, palette::kCyan, TextAnchor::MiddleCenter);
}

}  // namespace content
