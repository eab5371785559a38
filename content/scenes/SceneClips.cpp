#include "content/scenes/SceneClips.h"

#include <memory>

#include "engine/anim/Animator.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::KeyInterpolation;

AnimationCurve keys(std::initializer_list<std::pair<float, float>> points,
                    KeyInterpolation how = KeyInterpolation::Linear) {
  std::vector<Keyframe> k;
  for (auto [t, v] : points) k.push_back(Keyframe{t, v, how});
  return AnimationCurve(std::move(k));
}

AnimationCurve hold(float value, float length) {
  return keys({{0.f, value}, {length, value}}, KeyInterpolation::Constant);
}

}  // namespace

void addControllerStates(engine::Animator& a) {
  const char* gc = "GameController";
  auto mild = std::make_shared<AnimationClip>("screenflashmild");
  mild->addCurve("", gc, "flashWhiteEnabled", keys({{0.f, 1.f}, {0.34f, 1.f}, {0.35f, 0.f}}));
  mild->addCurve("", gc, "flashController", keys({{0.f, 0.55f}, {0.35f, 1.f}}));
  // Flashes run on real time: the game-over flash starts as time all but stops,
  // and on the scaled clock it would wash the big text out for seconds.
  a.addState("screenflashmild", mild, 0).unscaledTime = true;

  // The run's end: a white blow that is gone within about half a second, so the
  // reason for the end reads on the scene behind it.
  auto full = std::make_shared<AnimationClip>("screenflashfull");
  full->addCurve("", gc, "flashWhiteEnabled", keys({{0.f, 1.f}, {0.44f, 1.f}, {0.45f, 0.f}}));
  full->addCurve("", gc, "flashController",
                 keys({{0.f, 0.f}, {0.45f, 1.f}}, KeyInterpolation::Smooth));
  a.addState("screenflashfull", full, 0).unscaledTime = true;

  // A turbo start: a short dip into slow motion and back.
  auto slowmo = std::make_shared<AnimationClip>("turboslowmo");
  slowmo->addCurve("", gc, "TimeControl",
                   keys({{0.f, 1.f}, {0.12f, 0.35f}, {0.45f, 0.35f}, {1.3f, 1.f}},
                        KeyInterpolation::Smooth));
  a.addState("turboslowmo", slowmo, 1).unscaledTime = true;

  // The end of a run: time all but stops at the moment of the end while the big
  // text says why (it fades on the scaled clock), then slows on at a tenth, and
  // the scene creeps on behind the results. The state is played from 3 % in,
  // already inside the stop.
  auto over = std::make_shared<AnimationClip>("gameover");
  over->addCurve("", gc, "TimeControl",
                 keys({{0.f, 1.f}, {0.08f, 0.05f}, {1.2f, 0.05f}, {1.8f, 0.1f}, {3.5f, 0.1f},
                       {6.5f, 0.5f}},
                      KeyInterpolation::Smooth));
  a.addState("gameover", over, 1).unscaledTime = true;
}

void addBlackScreenStates(engine::Animator& a) {
  auto in = std::make_shared<AnimationClip>("blackscreenfadein");
  in->addCurve("", "RawImage", "color.a", keys({{0.f, 1.f}, {1.6f, 0.f}}, KeyInterpolation::Smooth));
  a.addState("blackscreenfadein", in).unscaledTime = true;
  auto out = std::make_shared<AnimationClip>("blackscreenfadeout");
  out->addCurve("", "RawImage", "color.a",
                keys({{0.f, 0.f}, {1.2f, 0.f}, {3.2f, 0.88f}}, KeyInterpolation::Smooth));
  a.addState("blackscreenfadeout", out).unscaledTime = true;
}

void addChaseCameraStates(engine::Animator& a) {
  auto menu = std::make_shared<AnimationClip>("menustartcam");
  menu->addCurve("", "KVR_Camera", "camStartAnim", hold(0.f, 1.f));
  menu->addCurve("", "KVR_Camera", "camStartAnimIntro", hold(0.f, 1.f));
  a.addState("menustartcam", menu);
  auto go = std::make_shared<AnimationClip>("gamestartcamera");
  go->addCurve("", "KVR_Camera", "camStartAnim",
               keys({{0.f, 0.f}, {2.f, 1.f}}, KeyInterpolation::Smooth));
  go->addCurve("", "KVR_Camera", "camStartAnimIntro",
               keys({{0.f, 0.f}, {2.4f, 1.f}}, KeyInterpolation::Smooth));
  a.addState("gamestartcamera", go);
}

void addTextFlashState(engine::Animator& a, bool drivesTextFlash) {
  auto flash = std::make_shared<AnimationClip>("textflash");
  if (drivesTextFlash) {
    flash->addCurve("", "TextFlash", "flashUnderway", keys({{0.f, 1.f}, {0.59f, 1.f}, {0.6f, 0.f}}));
    flash->addCurve("", "TextFlash", "flashcontroller", keys({{0.f, 0.f}, {0.6f, 1.f}}));
    flash->addCurve("", "TextFlash", "colorAlpha", hold(1.f, 0.6f));
  } else {
    flash->addCurve("", "Transform", "localScale.x",
                    keys({{0.f, 1.35f}, {0.5f, 1.f}}, KeyInterpolation::Smooth));
    flash->addCurve("", "Transform", "localScale.y",
                    keys({{0.f, 1.35f}, {0.5f, 1.f}}, KeyInterpolation::Smooth));
  }
  a.addState("textflash", flash);
}

void addAmbienceStates(engine::Animator& a) {
  auto in = std::make_shared<AnimationClip>("ambiencein");
  in->addCurve("", "AmbientSound", "volume", keys({{0.f, 0.f}, {3.f, 1.f}}, KeyInterpolation::Smooth));
  a.addState("ambiencein", in);
  auto out = std::make_shared<AnimationClip>("ambienceout");
  out->addCurve("", "AmbientSound", "volume", keys({{0.f, 1.f}, {2.5f, 0.f}}, KeyInterpolation::Smooth));
  a.addState("ambienceout", out).unscaledTime = true;
}

}  // namespace content
