/*
 * Runs the open settings panel: its fade, the two volume sliders and its closing. While the panel
 * is active, update spreads alpha over the collected graphics and passes the slider values to the
 * soundtrack and the mixer. A click stores the settings, starts the fade-out and leaves
 * LateDeactivate to hide the panel. MVol and SVol hold the complement of the slider values, and
 * that is also the form kept in the preferences.
 */
#include "game/menus/SettingsText.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/OST.h"
#include "game/flow/GameController.h"
#include "game/menus/MenuGraphics.h"
#include "game/menus/PlayerSettings.h"
#include "game/score/SavePreferences.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(SettingsText);

void SettingsText::fields(FieldVisitor& v) {
  v.field("alpha", alpha);
  v.field("faded", faded);
  v.field("MVol", MVol);
  v.field("SVol", SVol);
}

void SettingsText::start() {
  const char* who = "SettingsText";
  GameController = &RequireComponent<game::GameController>("GameController", who);
  alpha = 0.f;
  // Collected once, so a child that is inactive now will not follow the panel's fade later.
  texts = CollectGraphics<Text>(gameObject());
  images = CollectGraphics<RawImage>(gameObject());
  imagestwo = CollectGraphics<Image>(gameObject());
  FindSoundtrack();
  // With both sliders missing the message names MSlider; SSlider is named only when MSlider is
  // there.
  if (!MSlider || !SSlider)
    throw SceneFault(std::string(who) + ": object '" + gameObject().name() + "' has no " +
                     (MSlider ? "SSlider" : "MSlider") + " set");
  if (!audioMixer)
    throw SceneFault(std::string(who) + ": object '" + gameObject().name() +
                     "' has no audioMixer set");
  MVol = Preferences::getFloat("mv");
  // The preference holds what is taken off the volume: a stored 0.3 puts the slider at 0.7, and
  // update turns that back into 0.3.
  MSlider->setValue(1.f - MVol);
  SVol = Preferences::getFloat("sv");
  SSlider->setValue(1.f - SVol);
}

// The player appears once its songs are made, which may be after the panel
// first opens, and never when the game runs without music.
void SettingsText::FindSoundtrack() {
  if (GameObject* o = Find("OST")) OST = o->getComponent<game::OST>();
}

void SettingsText::update() {
  for (const Ref<Text>& t : texts)
    if (t) t->color.a = alpha;
  for (const Ref<RawImage>& i : images)
    if (i) i->color.a = alpha;
  // The image named by kKeepsOwnAlpha is skipped, so the panel's fade does not overwrite its
  // opacity.
  for (const Ref<Image>& i : imagestwo)
    if (i && i->gameObject().name() != kKeepsOwnAlpha) i->color.a = alpha;

  if (Slider* music = MSlider.get()) {
    // The search is repeated on each update until the player turns up; the slider's value reaches
    // it on that same update.
    if (!OST) FindSoundtrack();
    if (game::OST* player = OST.get()) player->MusicVolume = music->value();
    MVol = 1.f - music->value();
  }
  if (Slider* sound = SSlider.get()) {
    const float v = sound->value();
    // The slider's range stays above 0; at 0 the mixer takes minus infinity as silence.
    audioMixer->setFloat("Volume", 20.f * std::log(v));
    SVol = 1.f - v;
  }
}

void SettingsText::OnPointerClick() {
  // faded stays set until LateDeactivate clears it, so further clicks during the fade-out neither
  // save again nor start a second routine.
  if (!faded) {
    if (Animator* a = gameObject().getComponent<Animator>()) a->Play("gradient3fadeout", -1, 0.01f);
    Preferences::setFloat("mv", MVol);
    Preferences::setFloat("sv", SVol);
    // Store only puts the values into the preferences, so it has to run before SavePreferences.
    if (const PlayerSettings* chosen = PlayerSettings::current.get()) chosen->Store();
    SavePreferences();
    startRoutine(LateDeactivate(2.f));
  }
  faded = true;
}

Routine SettingsText::LateDeactivate(float n) {
  co_await WaitSeconds{n};
  if (GameObject* tapArea = Clicker.get()) tapArea->setActive(true);
  // Cleared before the panel is hidden, so that it can be closed again the next time it is opened.
  faded = false;
  gameObject().setActive(false);
}

}  // namespace game
