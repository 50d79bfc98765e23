#include "game/shell/shell_types.h"

#include "engine/reflect/reflect.h"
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

ENG_REFLECT(CharacterSlotActivator, ENG_FIELD(covers), ENG_FIELD(BTn1), ENG_FIELD(BTn2),
            ENG_FIELD(Mirror), ENG_FIELD(Character1), ENG_FIELD(Character2))

ENG_RECORD(ChoiceSlot, ENG_FIELD(slot), ENG_FIELD(marks))

ENG_REFLECT(ChoiceMarker, ENG_FIELD(choices), ENG_FIELD(dimmed), ENG_OP(Choose))

ENG_REFLECT(ItemSlotActivator, ENG_FIELD(covers))

ENG_REFLECT(LoadingScene, ENG_FIELD(fillBar), ENG_FIELD(loading), ENG_FIELD(loadingOnline),
            ENG_FIELD(TapToContinue), ENG_OP(FillBarFilling), ENG_OP(ComplateLoading),
            ENG_OP(CallingTapToContinue))

ENG_REFLECT(MainMenu, ENG_FIELD(box), ENG_FIELD(play), ENG_FIELD(rate), ENG_FIELD(Policy),
            ENG_FIELD(CloseBtns), ENG_FIELD(Privacybtn), ENG_FIELD(check), ENG_OP(loadedscene),
            ENG_OP(LoadingSc), ENG_OP(rate_us), ENG_OP(PrivacyPolicy), ENG_OP(CloseBtn),
            ENG_OP(Yess), ENG_OP(Noo))

ENG_REFLECT(NextSceneCalling, ENG_OP(SelectAscene), ENG_OP(CAllingnextScene2), ENG_OP(rate_us))

ENG_REFLECT(ParentalGate, ENG_FIELD(holdSeconds), ENG_FIELD(gate), ENG_FIELD(holdButton),
            ENG_FIELD(fill), ENG_FIELD(menu), ENG_OP(Open), ENG_OP(Close))

ENG_REFLECT(PrivacyPolicy, ENG_FIELD(PrivacyImage), ENG_FIELD(CloseBtns),
            ENG_FIELD(arrayOfButtonsToHide), ENG_OP(PrivacyPolicyCalling), ENG_OP(CloseBtn))

ENG_REFLECT(SelectionScene, ENG_OP(btnCalling))

ENG_REFLECT(SoundToggle, ENG_FIELD(image), ENG_FIELD(soundOn), ENG_FIELD(soundOff), ENG_OP(Toggle))

ENG_REFLECT(SplashPanel)

void registerShellTypes() {
  eng::registerType<SplashPanel>();
  eng::registerType<LoadingScene>();
  eng::registerType<MainMenu>();
  eng::registerType<PrivacyPolicy>();
  eng::registerType<ParentalGate>();
  eng::registerType<SelectionScene>();
  eng::registerType<CharacterSlotActivator>();
  eng::registerType<ChoiceMarker>();
  eng::registerType<ItemSlotActivator>();
  eng::registerType<NextSceneCalling>();
  eng::registerType<SoundToggle>();
}

}  // namespace salon
