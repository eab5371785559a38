/*
 * Builds the menu's settings and info panels in a bare scene, so that tests can tap, fade and
 * slide them without the real one. SetUp prepares the mixer; a test then stores its preferences
 * and calls build, which makes the controller, the optional soundtrack player and the two button
 * and panel pairs. The pieces are left in the members for the test to use, and run moves the time
 * on. Panels start inactive and are opened through their buttons.
 */
#pragma once
// The settings and info panels on their own: a controller in the menu, a quiet
// soundtrack player, the effects mixer, and each button with its panel, labels,
// tap area and sliders as the scene lays them out.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Lookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/audio/OST.h"
#include "game/flow/GameStates.h"
#include "game/menus/InfoButton.h"
#include "game/menus/InfoText.h"
#include "game/menus/SettingsButton.h"
#include "game/menus/SettingsText.h"
#include "tests/game/flow/HudFixture.h"

namespace testing_support {

class MenuFixture : public HudFixture {
 protected:
  static constexpr float kQuietest = 0.01f;  // the sound slider's lowest value

  void SetUp() override {
    HudFixture::SetUp();
    mixer = std::make_shared<engine::AudioMixer>("TestMixer");
    // The parameter must be exposed before build hands the mixer to the settings panel; volumeDb
    // reads it back under the same name.
    mixer->exposeParameter("Volume", mixer->addGroup("Effects"));
  }

  // Builds both buttons and panels; call after storing the preferences the test needs.
  void build(bool withSoundtrack = true) {
    // The controller and the player come before the panels, so both are in the scene when the
    // panels' components first run.
    gc = &makeController(std::string(game::states::kInMenu));
    if (withSoundtrack) addSoundtrack();
    buildSettings();
    buildInfo();
  }

  void addSoundtrack() {
    auto* player = scene().createObject("OST").addComponent<game::OST>();
    player->setEnabled(false);  // no songs: it only receives the music level
    ost = player;
  }

  engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
    return scene().createObject(name, &parent.transform());
  }
  // Gives an object its two fade states, in from 0 to 1 and out from 1 to 0. The component name
  // says whose alpha is animated; the state names must be those the component plays, and tests
  // compare them with currentState.
  engine::Animator& fades(engine::GameObject& o, const std::string& component, const char* in,
                          const char* out) {
    auto& a = *o.addComponent<engine::Animator>();
    a.addState(in, fadeClip(in, component, 0.f, 1.f));
    a.addState(out, fadeClip(out, component, 1.f, 0.f));
    return a;
  }
  // A straight line over one second, so alpha at 0.25 s of a fade-in is 0.25 and tests can work
  // out the value at a given frame.
  static engine::AnimationClipPtr fadeClip(const std::string& name, const std::string& component,
                                           float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->addCurve("", component, "alpha", engine::AnimationCurve::linear(0.f, from, 1.f, to));
    return clip;
  }

  void buildSettings() {
    engine::GameObject& panel = scene().createObject("SettingsPanel");
    panel.addComponent<engine::RawImage>()->color = engine::Color(0.1f, 0.f, 0.2f, 1.f);
    settings = panel.addComponent<game::SettingsText>();
    settings->audioMixer = mixer;
    fades(panel, "SettingsText", "gradient3fadein", "gradient3fadeout");
    addText(child(panel, "Title"), "SETTINGS");
    child(panel, "Track").addComponent<engine::Image>()->color =
        engine::Color(0.3f, 0.3f, 0.4f, 1.f);
    buttonE = child(panel, "ButtonE").addComponent<engine::Image>();
    // A resting alpha of 0.35, against 1 for the panel and the track, shows whether a fade returns
    // a picture to its own alpha or simply to 1.
    buttonE->color = engine::Color(1.f, 1.f, 1.f, 0.35f);
    music = child(panel, "MSlider").addComponent<engine::Slider>();
    sound = child(panel, "SSlider").addComponent<engine::Slider>();
    sound->minValue = kQuietest;
    settings->MSlider = music;
    settings->SSlider = sound;
    // Deactivated last, once its children and sliders are in place: a closed panel is an inactive
    // one.
    panel.setActive(false);

    engine::GameObject& button = scene().createObject("SettingsButton");
    addText(child(button, "Label"), "SETTINGS", engine::Color(1.f, 0.5f, 0.25f, 1.f));
    engine::GameObject& tap = child(button, "Clicker");
    tap.addComponent<engine::Image>();
    settingsButton = button.addComponent<game::SettingsButton>();
    fades(button, "SettingsButton", "settingscreenfadein", "settingscreenfadeout");
    settingsButton->Gradient = &panel;
    settingsButton->Clicker = &tap;
    // Button and panel share one tap area, which has to be active again once the panel has closed.
    settings->Clicker = &tap;
  }

  // Laid out like the settings pair but without mixer and sliders. The button carries two labels
  // of different colours, so a fade that reached just one of them, or mixed up their colours,
  // would show.
  void buildInfo() {
    engine::GameObject& panel = scene().createObject("InfoPanel");
    panel.addComponent<engine::RawImage>()->color = engine::Color(0.1f, 0.f, 0.2f, 1.f);
    info = panel.addComponent<game::InfoText>();
    fades(panel, "InfoText", "gradientfadein", "gradientfadeout");
    addText(child(panel, "HowTo"), "HOW TO PLAY");
    panel.setActive(false);

    engine::GameObject& button = scene().createObject("InfoButton");
    addText(child(button, "Label"), "INFO", engine::Color(0.2f, 0.9f, 0.6f, 1.f));
    addText(child(button, "Label2"), "HOW TO PLAY", engine::Color(1.f, 0.f, 0.f, 1.f));
    engine::GameObject& tap = child(button, "Clicker");
    tap.addComponent<engine::Image>();
    infoButton = button.addComponent<game::InfoButton>();
    fades(button, "InfoButton", "infoscreenfadein", "infoscreenfadeout");
    infoButton->Gradient = &panel;
    infoButton->Clicker = &tap;
    info->Clicker = &tap;
  }

  // Runs `seconds` of 60 fps frames.
  void run(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // Reading fails if "Volume" is not exposed; the test is then marked as failed and 0 is returned.
  float volumeDb() {
    float db = 0.f;
    EXPECT_TRUE(mixer->getFloat("Volume", db));
    return db;
  }

  engine::AudioMixerPtr mixer;
  // Null until build; the object belongs to the scene, not to the fixture.
  game::GameController* gc = nullptr;
  // Stays empty after build(false), which lets a test run the settings without a player.
  engine::Ref<game::OST> ost;
  engine::Ref<game::SettingsText> settings;
  engine::Ref<game::SettingsButton> settingsButton;
  engine::Ref<game::InfoText> info;
  engine::Ref<game::InfoButton> infoButton;
  engine::Ref<engine::Slider> music, sound;
  engine::Ref<engine::Image> buttonE;
};

}  // namespace testing_support
