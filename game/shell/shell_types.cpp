/*
 * Describes the shell's components to the engine's reflection, then registers them so that scene
 * files can use them. An ENG_REFLECT entry lists what a scene may set or bind on a class, and
 * registerShellTypes has one call for each such entry, so a new component needs both. Fields
 * marked required or needs are checked when a scene loads, which lets component code use them
 * without null tests. An unmarked reference, such as ParentalGate's menu, is tested where it is
 * used.
 */
#include "game/shell/shell_types.h"

#include "engine/motion/object_animation.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/shell/back_key_press.h"
#include "game/shell/character_slot_activator.h"
#include "game/shell/choice_marker.h"
#include "game/shell/item_slot_activator.h"
#include "game/shell/loading_scene.h"
#include "game/shell/main_menu.h"
#include "game/shell/next_scene_calling.h"
#include "game/shell/parental_gate.h"
#include "game/shell/privacy_policy.h"
#include "game/shell/selection_scene.h"
#include "game/shell/sound_toggle.h"
#include "game/shell/splash_panel.h"

namespace salon {

// An entry with no fields or operations gives a scene nothing to set or bind, but the type is
// still described and registered like the others.
ENG_REFLECT(BackKeyPress)

// The slots' lists are as long as `covers` says, which the loader cannot check: their entries are
// guarded where the slot is made live.
ENG_REFLECT(CharacterSlotActivator, ENG_FIELD(covers, eng::required()),
            ENG_FIELD(BTn1, eng::needs<eng::ObjectAnimation>()), ENG_FIELD(BTn2, eng::required()),
            ENG_FIELD(Mirror, eng::required()),
            ENG_FIELD(Character1, eng::needs<eng::ObjectAnimation>()),
            ENG_FIELD(Character2, eng::needs<eng::ObjectAnimation>()))

ENG_RECORD(ChoiceSlot, ENG_FIELD(slot, eng::needs<eng::UiTint>()),
           ENG_FIELD(marks, eng::required()))

ENG_REFLECT(ChoiceMarker, ENG_FIELD(choices), ENG_FIELD(dimmed), ENG_OP(Choose))

ENG_REFLECT(ItemSlotActivator, ENG_FIELD(covers, eng::required()))

ENG_REFLECT(LoadingScene, ENG_FIELD(fillBar, eng::required()), ENG_FIELD(loading, eng::required()),
            ENG_FIELD(loadingOnline, eng::required()), ENG_FIELD(TapToContinue, eng::required()),
            ENG_OP(FillBarFilling), ENG_OP(ComplateLoading), ENG_OP(CallingTapToContinue))

ENG_REFLECT(MainMenu, ENG_FIELD(box, eng::required()),
            ENG_FIELD(play, eng::needs<eng::ObjectAnimation>()),
            ENG_FIELD(rate, eng::needs<eng::Button, eng::ObjectAnimation>()),
            ENG_FIELD(Policy, eng::required()), ENG_FIELD(CloseBtns, eng::required()),
            ENG_FIELD(Privacybtn, eng::required()), ENG_FIELD(check), ENG_OP(loadedscene),
            ENG_OP(LoadingSc), ENG_OP(rate_us), ENG_OP(PrivacyPolicy), ENG_OP(CloseBtn),
            ENG_OP(Yess), ENG_OP(Noo))

ENG_REFLECT(NextSceneCalling, ENG_OP(SelectAscene), ENG_OP(CAllingnextScene2), ENG_OP(rate_us))

ENG_REFLECT(ParentalGate, ENG_FIELD(holdSeconds), ENG_FIELD(gate, eng::required()),
            ENG_FIELD(holdButton, eng::required()), ENG_FIELD(fill, eng::required()),
            ENG_FIELD(menu), ENG_FIELD(onPassed), ENG_OP(Open), ENG_OP(Close))

ENG_REFLECT(PrivacyPolicy, ENG_FIELD(PrivacyImage, eng::required()),
            ENG_FIELD(CloseBtns, eng::required()), ENG_FIELD(arrayOfButtonsToHide, eng::required()),
            ENG_OP(PrivacyPolicyCalling), ENG_OP(CloseBtn))

ENG_REFLECT(SelectionScene, ENG_OP(btnCalling))

ENG_REFLECT(SoundToggle, ENG_FIELD(image), ENG_FIELD(soundOn), ENG_FIELD(soundOff), ENG_OP(Toggle))

ENG_REFLECT(SplashPanel)

void registerShellTypes() {
  // The splash time and the next scene are constants of the class and not reflected fields, so
  // changing them means changing code, not the scene.
  eng::registerType<SplashPanel>();
  eng::registerType<LoadingScene>();
  eng::registerType<MainMenu>();
  eng::registerType<BackKeyPress>();
  eng::registerType<PrivacyPolicy>();
  // menu and onPassed carry no mark because either one is enough; update logs an error after a
  // completed hold when both are absent.
  eng::registerType<ParentalGate>();
  eng::registerType<SelectionScene>();
  eng::registerType<CharacterSlotActivator>();
  // ChoiceSlot, described above with ENG_RECORD, has no call of its own here: it is a record, not
  // a component.
  eng::registerType<ChoiceMarker>();
  eng::registerType<ItemSlotActivator>();
  // SelectAscene receives its target as an argument, so one component can serve controls that lead
  // to different scenes.
  eng::registerType<NextSceneCalling>();
  eng::registerType<SoundToggle>();
}

}  // namespace salon
