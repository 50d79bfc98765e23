#include "game/shell/shell_types.h"

#include "game/shell/next_scene_calling.h"
#include "game/shell/selection_scene.h"
#include "game/shell/splash_panel.h"

void registerShellTypes() {
  eng::registerType<SplashPanel>();
  eng::registerType<SelectionScene>();
  eng::registerType<NextSceneCalling>();
}
