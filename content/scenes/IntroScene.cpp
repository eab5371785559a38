/*
 * Sets up a camera low over a night road, a canvas with the lettering in front of it and a black
 * cover above that. One call creates every object; the motion afterwards comes from components
 * attached here, one scaling the title picture and an animator driving the cover's alpha. The clip
 * finds its target by name on the animator's own object, so the cover has to carry both the
 * animator and the component.
 */
#include "content/scenes/IntroScene.h"

#include <memory>

#include "content/road/HighwaySegments.h"
#include "content/scenes/NightEnvironment.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuatMath.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/IntroBlackScreen.h"
#include "game/flow/IntroPicScaling.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

std::shared_ptr<engine::AnimationClip> blackScreenClip() {
  auto clip = std::make_shared<engine::AnimationClip>("introblackscreen");
  // The empty path means the animator's own object. Component and field are matched by these
  // strings, so a rename there has to be repeated here.
  clip->addCurve("", "IntroBlackScreen", "colorAlpha",
                 engine::AnimationCurve({{0.f, 1.f, engine::KeyInterpolation::Smooth},
                                         {0.4f, 1.f, engine::KeyInterpolation::Smooth},
                                         {1.8f, 0.f, engine::KeyInterpolation::Smooth},
                                         {2.6f, 0.f, engine::KeyInterpolation::Smooth},
                                         {3.2f, 1.f, engine::KeyInterpolation::Smooth}}));
  return clip;
}

}  // namespace

void buildIntroScene(engine::Scene& s) {
  buildNightEnvironment(s);

  // The empty highway at night, seen low from its middle.
  // Two straight pieces laid as the road builder lays them.
  buildStraightHighwayLooks(s);
  GameObject& cam = s.createObject("IntroCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition(Vec3(1.5f, 1.6f, -8.f));
  cam.transform().setRotation(
      engine::QuatMath::LookRotation(glm::normalize(Vec3(-0.02f, 0.02f, 1.f))));
  auto* camera = cam.addComponent<engine::Camera>();
  camera->fieldOfView = 48.f;
  camera->farClipPlane = 1400.f;

  GameObject& canvasObject = s.createObject("IntroCanvas");
  canvasObject.addComponent<engine::Canvas>();
  engine::Transform* canvas = &canvasObject.transform();

  // The title picture: it grows slowly for as long as the intro lasts.
  GameObject& picture = uiObject(s, "IntroPicture", canvas, Vec2(0.5f, 0.62f), Vec2(0.5f, 0.62f),
                                 Vec2(0.5f), Vec2(0), Vec2(1400, 480));
  auto* stripe = picture.addComponent<engine::RawImage>();
  stripe->texture = sunsetStripe();
  stripe->raycastTarget = false;
  picture.addComponent<game::IntroPicScaling>();
  // Title and subtitle are children of the picture, so its growth carries them along. Their
  // heights fill it exactly: 40 margin + 230 + 170 + 40 margin = 480.
  GameObject& title = uiObject(s, "IntroTitle", &picture.transform(), Vec2(0.5f, 1.f),
                               Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0, -40), Vec2(1400, 230));
  addText(title, "CASSETTE", 240, Color(1.f, 1.f, 1.f, 1.f), TextAnchor::MiddleCenter);
  GameObject& subtitle = uiObject(s, "IntroSubtitle", &picture.transform(), Vec2(0.5f, 0.f),
                                  Vec2(0.5f, 0.f), Vec2(0.5f, 0.f), Vec2(0, 40), Vec2(1400, 170));
  addText(subtitle, "H I G H W A Y", 150, Color(1.f, 0.2f, 0.7f, 1.f), TextAnchor::MiddleCenter);
  // Parented to the canvas and not to the picture, so the tagline keeps its size while the title
  // grows.
  GameObject& tagline = uiObject(s, "IntroTagline", canvas, Vec2(0.5f, 0.18f), Vec2(0.5f, 0.18f),
                                 Vec2(0.5f), Vec2(0), Vec2(1400, 70));
  addText(tagline, "A NIGHT DRIVE ON SIDE A", 48, Color(0.1f, 0.9f, 1.f, 0.9f),
          TextAnchor::MiddleCenter, "DejaVu Sans");

  // Created last under the canvas because it has to cover the picture and the tagline.
  GameObject& black = uiFill(s, "IntroBlackScreen", canvas);
  auto* image = black.addComponent<engine::RawImage>();
  // Opaque from the start, matching the clip's first key, so the scene does not show before the
  // animation takes over.
  image->color = Color(0.f, 0.f, 0.f, 1.f);
  image->raycastTarget = false;
  black.addComponent<engine::Animator>()->addState("introblackscreen", blackScreenClip());
  black.addComponent<game::IntroBlackScreen>();
}

}  // namespace content
