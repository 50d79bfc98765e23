// Scene files as the game loads them: every component type of the game, the real prefabs and
// catalogue (without the pictures and sounds), then two frames, so that creation, start and the
// first update of whatever the text builds run too. Nothing may crash or reach undefined
// behaviour, whatever the text.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"

namespace {

eng::Runtime& runtime() {
  static eng::Runtime rt;
  return rt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::setLogSink([](eng::LogLevel, std::string_view) {});
  eng::Preferences::setFolder("");  // nothing is written
  app::registerAllTypes();
  eng::Assets::instance().setRoot(SALON_SOURCE_DIR "/fuzz/no_assets");
  eng::Assets::instance().loadCatalogue(SALON_SOURCE_DIR "/assets/catalogue.json");
  runtime();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Runtime& rt = runtime();
  // In the scenes folder, so that the text can use the real prefabs.
  eng::loadSceneText(rt, std::string(reinterpret_cast<const char*>(data), size),
                     SALON_SOURCE_DIR "/scenes/fuzz.json");
  rt.frame(1.0f / 60.0f);
  rt.frame(1.0f / 60.0f);
  for (eng::GameObject* root : rt.roots()) rt.destroyImmediate(*root);
  return 0;
}
