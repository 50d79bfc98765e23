/*
 * Sets up the two things a scene load draws on: the known component types and the asset catalogue.
 * One function calls each module's own registration in turn, the engine's modules before the
 * game's. The other repoints the one shared asset cache at a folder.
 */
#include "app/type_list.h"

#include "engine/audio/audio_types.h"
#include "engine/motion/motion_types.h"
#include "engine/physics/physics.h"
#include "engine/reflect/assets.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/canvas/canvas_types.h"
#include "game/figure/figure_types.h"
#include "game/photo/photo_types.h"
#include "game/shell/shell_types.h"
#include "game/stations/dress/dress_types.h"
#include "game/stations/hair/hair_types.h"
#include "game/stations/makeup/makeup_types.h"
#include "game/stations/spa/spa_types.h"
#include "game/support/support_types.h"
#include "game/telemetry/telemetry_types.h"
#include "game/tools/tools_types.h"

namespace app {

void registerAllTypes() {
  eng::registerAudioTypes();
  eng::registerMotionTypes();
  eng::registerPhysicsTypes();
  eng::registerRenderTypes();
  eng::registerRenderAssets();
  eng::registerUiTypes();
  salon::registerCanvasTypes();
  salon::registerFigureTypes();
  salon::registerShellTypes();
  salon::registerHairTypes();
  salon::registerSupportTypes();
  salon::registerTelemetryTypes();
  salon::registerToolTypes();
  salon::registerSpaTypes();
  salon::registerMakeupTypes();
  salon::registerDressTypes();
  salon::registerPhotoTypes();
}

bool useAssetFolder(const std::string& folder) {
  eng::Assets& assets = eng::Assets::instance();
  assets.reset();
  assets.setRoot(folder);
  // The path is formed from the same folder as the root. On failure the cache stays empty and
  // pointed at the new folder, since nothing here restores the former one.
  return assets.loadCatalogue(folder + "/catalogue.json");
}

}  // namespace app
