#include "game/shell/shell_types.h"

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
