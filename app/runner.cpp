#include "app/runner.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/script_checks.h"
#include "app/type_list.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sdl_log.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "game/shell/game_manager.h"
#include "game/telemetry/exit_report.h"

namespace app {
namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The script as both halves read it: input events for the input layer, checks for the runner.
struct Script {
  std::optional<eng::InputScript> input;
  ScriptChecks checks;
};

bool loadScript(const std::string& path, Script& script) {
  const auto text = readFile(path);
  if (!text) {
    eng::logError("script: cannot read \"" + path + "\"");
    return false;
  }
  std::string error;
  script.input = eng::InputScript::parse(*text, error);
  const std::optional<nlohmann::json> doc =
      script.input ? eng::parseJson(*text, error) : std::nullopt;
  if (!doc || !script.checks.parse(*doc, error)) {
    eng::logError("script: " + path + ": " + error);
    return false;
  }
  return true;
}

/// The game-state values that scripts can expect.
std::optional<double> gameState(const std::string& name) {
  const GameManager& gm = GameManager::Instance();
  if (name == "sceneNumber") return gm.sceneNumber;
  if (name == "Counter") return gm.Counter;
  if (name == "Environment") return gm.Environment;
  if (name == "characterCounter") return gm.characterCounter;
  return std::nullopt;
}

class Runner {
 public:
  explicit Runner(const Options& o) : o_(o) {}

  int run() {
    if (!setUp()) return 2;
    long frame = 0;
    bool reached = false;
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
      if (script_.input) script_.input->feed(frame);
      rt_.frame(frameTime(last));
      script_.checks.run(frame, rt_, *log_, gameState,
                         [&](const std::string& name) { screenshot(name); });
      if (o_.screenshotEvery > 0 && frame % o_.screenshotEvery == 0)
        screenshot("frame_" + std::to_string(frame));
      ++frame;
      if (!o_.untilScene.empty() && rt_.activeScene().name == o_.untilScene) {
        reached = true;
        break;
      }
      if (rt_.quitRequested() || script_.checks.quitRequested()) break;
      if (o_.frames >= 0 && frame >= o_.frames) break;
    }
    rt_.quit();
    return report(frame, reached);
  }

 private:
  bool setUp() {
    if (o_.headless) {
      setenv("SDL_VIDEODRIVER", "dummy", 0);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    eng::installSdlLog();
    log_ = std::make_unique<eng::LogCapture>(true);
    if (!o_.prefsDir.empty()) eng::Preferences::setFolder(o_.prefsDir);
    const std::string assets = o_.assetsDir.empty() ? SALON_ASSETS_DIR : o_.assetsDir;
    const std::string scenes = o_.scenesDir.empty() ? SALON_SCENES_DIR : o_.scenesDir;
    eng::Assets::instance().setRoot(assets);
    eng::Assets::instance().loadCatalogue(assets + "/catalogue.json");
    registerAllTypes();
    eng::Screen::setSize(o_.width, o_.height);
    render_ = std::make_unique<eng::RenderSystem>(
        eng::RenderOptions{o_.width, o_.height, o_.headless, o_.headless, "Sparkle Salon"});
    if (!render_->ok()) return false;
    render_->install(rt_);
    eng::Input::setWindowId(render_->windowId());
    eng::Input::install(rt_);
    rt_.setSceneLoader(eng::loadSceneFile);
    rt_.setBuildList(o_.scene.empty() ? eng::readBuildList(scenes + "/build.json")
                                      : std::vector{o_.scene});
    if (!o_.script.empty() && !loadScript(o_.script, script_)) return false;
    if (!rt_.loadSceneNow(o_.startIndex)) {
      eng::logError("sparkle_salon: the first scene could not be loaded");
      return false;
    }
    RunOnStart();  // the exit report, armed once per launch
    return true;
  }

  float frameTime(Uint64& last) const {
    if (o_.headless) return o_.frameTime;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    // A frame after a stall (a debugger, a dragged window) counts as a tenth of a second at most.
    return static_cast<float>(seconds > 0.1 ? 0.1 : seconds);
  }

  void screenshot(const std::string& name) {
    if (o_.screenshotDir.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(o_.screenshotDir, ignored);
    render_->saveScreenshot(o_.screenshotDir + "/" + name + ".png");
  }

  int report(long frames, bool reached) const {
    const int failures = script_.checks.failures();
    eng::logInfo("sparkle_salon: " + std::to_string(frames) + " frames, " +
                 std::to_string(script_.checks.checked() - failures) + " passed, " +
                 std::to_string(failures) + " failed");
    if (!o_.untilScene.empty() && !reached) {
      eng::logError("sparkle_salon: scene \"" + o_.untilScene + "\" was not reached");
      return 1;
    }
    return failures > 0 ? 1 : 0;
  }

  const Options& o_;
  std::unique_ptr<eng::LogCapture> log_;
  eng::Runtime rt_;
  std::unique_ptr<eng::RenderSystem> render_;  // after rt_: the window outlives the scene
  Script script_;
};

}  // namespace

int run(const Options& options) {
  return Runner(options).run();
}

}  // namespace app
