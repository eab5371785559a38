// Sound, animation and UI that survive a scene load keep going through it,
// the way the soundtrack plays on when a run restarts.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

class SceneReloadTest : public testing_support::FrameFixture {};

TEST_F(SceneReloadTest, SurvivorsPlayOnAcrossAReload) {
  engine::SceneManager::registerScene("Game", [](engine::Scene& s) { s.createObject("Ground"); });
  engine::SceneManager::loadImmediately("Game");

  auto& ost = scene().createObject("OST");
  auto* song = ost.addComponent<engine::AudioSource>();
  song->playOnAwake = false;
  song->clip = std::make_shared<engine::AudioClip>("song", 1, 8000, std::vector<float>(8000 * 60));
  song->play();
  auto* anim = ost.addComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>("rise");
  clip->addCurve("", "AudioSource", "volume", engine::AnimationCurve::linear(0.f, 0.f, 10.f, 1.f));
  anim->addState("rise", clip);
  anim->Play("rise", -1, 0.f);
  auto& hud = scene().createObject("HudCanvas");
  hud.addComponent<engine::Canvas>();
  auto& band = scene().createObject("Band", &hud.transform());
  band.addComponent<engine::RectTransform>()->fillParent();
  band.addComponent<engine::Image>();
  auto* sparks = ost.addComponent<engine::ParticleSystem>();
  sparks->emission.rateOverTime = 30.f;
  sparks->main.startLifetime = 100.f;
  sparks->main.duration = 100.f;
  engine::SceneManager::dontDestroyOnLoad(ost);
  engine::SceneManager::dontDestroyOnLoad(hud);
  step(121);  // 2 s after the first frame

  engine::SceneManager::reloadCurrent();
  step(120);
  EXPECT_TRUE(song->isPlaying());
  EXPECT_NEAR(song->time(), 241.0 / 60.0, 1e-3);  // neither stopped nor restarted
  EXPECT_NEAR(song->volume, 0.4f, 1e-3);          // the fade went on
  EXPECT_EQ(sparks->particleCount(), 120);        // and so did the emission
  drawFrame();
  EXPECT_EQ(engine::DrawLists::ui().size(), 1u);  // the surviving canvas still draws
}

}  // namespace
