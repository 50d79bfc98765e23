#include "app/runner.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/frame_loop.h"
#include "app/frame_pacer.h"
#include "app/page.h"
#include "app/scene_tour.h"
#include "app/script_checks.h"
#include "app/type_list.h"
#include "engine/audio/audio.h"
#include "engine/core/file.h"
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
#include "game/photo/photo_book.h"
#include "game/state/game_manager.h"
#include "game/telemetry/exit_report.h"

namespace app {
namespace {

/// Preference: 0 turns frame pacing off, like --no-pacing (for measuring).
constexpr const char* kPacingKey = "FramePacing";

// SIGUSR1 asks for the frames run and presented so far (bench/measure_window.sh).
volatile std::sig_atomic_t g_countAsked = 0;
#ifndef __EMSCRIPTEN__
void askCount(int) {
  g_countAsked = 1;
}
#endif

/// The script as both halves read it: input events for the input layer, checks for the runner.
struct Script {
  std::optional<eng::InputScript> input;
  ScriptChecks checks;
};

bool loadScript(const std::string& path, Script& script) {
  const auto text = eng::readFile(path);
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
  const salon::GameManager& gm = salon::GameManager::Instance();
  if (name == "sceneNumber") return gm.sceneNumber;
  if (name == "Counter") return gm.Counter;
  if (name == "Environment") return gm.Environment;
  if (name == "characterCounter") return gm.characterCounter;
  return std::nullopt;
}

class Runner {
 public:
  explicit Runner(const Options& o) : o_(o) {}

  /// Opens the window and the first scene; false (logged) when the game cannot start.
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
    // Scripted runs at a fixed frame time go as fast as they can (Pace::Unpaced), and in the
    // browser the page paces the frames. A frame the window shows already is left out wherever
    // frames follow the display, the page's too.
    const bool played = !o_.headless && !o_.fixedTime && o_.pacing &&
                        eng::Preferences::instance().getFloat(kPacingKey, 1.0f) != 0.0f;
    const bool pacing = played && !kBrowserPaces;
    render_ =
        std::make_unique<eng::RenderSystem>(eng::RenderOptions{.width = o_.width,
                                                               .height = o_.height,
                                                               .headless = o_.headless,
                                                               .software = o_.headless,
                                                               .vsync = pacing,
                                                               .skipShown = played || o_.tourRest,
                                                               .keepStill = true});
    if (!render_->ok()) return false;
    if (pacing) startPacing();
    render_->install(rt_);
    eng::Input::setWindowId(render_->windowId());
    eng::Input::install(rt_);
    rt_.setSceneLoader(eng::loadSceneFile);
    rt_.rest().setQuietSeconds(static_cast<float>(o_.restAfter));
    rt_.rest().setAmbientRate(static_cast<float>(o_.ambientHz));
    if (kBrowserPaces) rt_.setSceneGate(page::sceneReady);
    rt_.addSceneLoadListener([] {
      if (const int n = eng::Assets::instance().releaseUnused())
        eng::logInfo("assets: let go of " + std::to_string(n) + " the new scene does not use");
#if defined(__GLIBC__)
      // The old scene's pictures were megabytes each; glibc keeps freed memory in its heap for
      // the next allocation unless asked to give it back.
      malloc_trim(0);
#endif
    });
    rt_.setBuildList(o_.scene.empty() ? eng::readBuildList(scenes + "/build.json")
                                      : std::vector{o_.scene});
    if (!o_.script.empty() && !loadScript(o_.script, script_)) return false;
    script_.checks.setPhotoFolder([]() -> std::optional<std::string> {
      salon::PhotoBook& photos = salon::PhotoBook::instance();
      photos.finishWriting();  // natively it waits; the page's encoder it cannot wait for
      if (photos.writing() > 0) return std::nullopt;
      return photos.folder().dir();
    });
    if (o_.tour >= 0) tour_ = std::make_unique<SceneTour>(o_.tour, o_.tourRest);
    if (tour_ ? !tour_->begin(rt_) : !rt_.loadSceneNow(o_.startIndex)) {
      eng::logError("sparkle_salon: the first scene could not be loaded");
      return false;
    }
    salon::RunOnStart();  // the exit report, armed once per launch
#ifndef __EMSCRIPTEN__
    std::signal(SIGUSR1, askCount);
#endif
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  /// One frame; false once the run is over.
  bool step() {
    if (pacer_ && eng::Input::paused()) {
      eng::Input::waitForEvent();  // this frame handles the event that ended the wait
      pacer_->restart();
    }
    if (script_.input) script_.input->feed(scriptFrame_);
    rt_.frame(frameTime());
    if (render_->presented()) ++presented_;
    if (g_countAsked) {
      g_countAsked = 0;
      eng::logInfo("sparkle_salon: " + std::to_string(frame_ + 1) + " frames run, " +
                   std::to_string(presented_) + " presented");
    }
    if (rt_.activeScene().name != shownScene_) {
      shownScene_ = rt_.activeScene().name;
      page::sceneShown(shownScene_);
    }
    const bool held = script_.checks.run(scriptFrame_, rt_, *log_, gameState,
                                         [&](const std::string& name) { screenshot(name); });
    if (!held) ++scriptFrame_;
    if (tour_ && !tourStep()) return false;
    if (o_.screenshotEvery > 0 && frame_ % o_.screenshotEvery == 0)
      screenshot("frame_" + std::to_string(frame_));
    // Opening the sound device takes a while (a browser's audio context, 80 ms on a desktop):
    // done once the first frame shows, not in the load of the first scene with sounds.
    if (frame_ == 1) eng::Audio::instance().open();
    ++frame_;
    if (!o_.untilScene.empty() && rt_.activeScene().name == o_.untilScene) {
      reached_ = true;
      return false;
    }
    if (rt_.quitRequested() || script_.checks.quitRequested()) return false;
    if (o_.frames >= 0 && frame_ >= o_.frames) return false;
    if (pacer_) pacer_->waitForNextFrame(render_->presented(), rt_.rest().resting());
    return true;
  }

  int finish() {
    rt_.quit();
    return report();
  }

  /// The last frame changed nothing on a screen at rest.
  bool still() const {
    return rt_.rest().resting() && !render_->presented();
  }

 private:
  void startPacing() {
    pacer_ = std::make_unique<FramePacer>(render_->refreshRate(), render_->vsync());
    const std::string hz = std::to_string(std::lround(1.0 / pacer_->period())) + " Hz";
    eng::logInfo(pacer_->sleeps() ? "pacing: sleeping to " + hz : "pacing: vsync at " + hz);
  }

  float frameTime() {
    if (o_.headless || o_.fixedTime) return o_.frameTime;
    if (pacer_) return pacer_->frameTime();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // A frame after a stall (a debugger, a dragged window) counts as a quarter of a second at
    // most. Frames of up to that are counted in full: in the browser the page draws the next
    // scene's pictures between frames, and the splash's three seconds stay three on the clock.
    return static_cast<float>(seconds > 0.25 ? 0.25 : seconds);
  }

  bool tourStep() {
    return tour_->afterFrame(
        rt_, [&](const std::string& name) { screenshot(name); },
        [&](std::vector<std::uint8_t>& rgba, int& w, int& h) {
          w = eng::Screen::width();
          h = eng::Screen::height();
          return render_->readPixels({0, 0, w, h}, rgba);
        },
        render_->presented());
  }

  void screenshot(const std::string& name) {
    if (o_.screenshotDir.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(o_.screenshotDir, ignored);
    render_->saveScreenshot(o_.screenshotDir + "/" + name + ".png");
  }

  int report() const {
    const int failures = script_.checks.failures();
    if (tour_) {
      eng::logInfo("sparkle_salon: tour of " + std::to_string(tour_->scenes()) + " scenes, " +
                   std::to_string(tour_->failures()) + " problems");
      if (tour_->failures() > 0) return 1;
    }
    eng::logInfo("sparkle_salon: " + std::to_string(frame_) + " frames, " +
                 std::to_string(script_.checks.checked() - failures) + " passed, " +
                 std::to_string(failures) + " failed");
    if (!o_.untilScene.empty() && !reached_) {
      eng::logError("sparkle_salon: scene \"" + o_.untilScene + "\" was not reached");
      return 1;
    }
    return failures > 0 ? 1 : 0;
  }

  const Options o_;
  long frame_ = 0;
  long presented_ = 0;
  long scriptFrame_ = 0;  // the script's own frame: it stands still while the script is held
  bool reached_ = false;
  std::string shownScene_;  // the scene the page was last told of
  Uint64 last_ = 0;
  std::unique_ptr<eng::LogCapture> log_;
  eng::Runtime rt_;
  // Declared after rt_, so destroyed before it: RenderSystem's destructor unhooks itself from
  // the runtime, which must still be there.
  std::unique_ptr<eng::RenderSystem> render_;
  std::unique_ptr<FramePacer> pacer_;  // windowed runs that wait for the display
  Script script_;
  std::unique_ptr<SceneTour> tour_;
};

}  // namespace

int run(const Options& options) {
  auto runner = std::make_shared<Runner>(options);
  if (!runner->setUp()) {
    page::finished(2);
    return 2;
  }
  const Pace pace = options.headless || options.fixedTime ? Pace::Unpaced : Pace::Display;
  return runFrameLoop(
      [runner] {
        if (!runner->step()) return Step::Done;
        return runner->still() ? Step::Still : Step::Next;
      },
      [runner] {
        const int status = runner->finish();
        page::finished(status);
        return status;
      },
      pace);
}

}  // namespace app
