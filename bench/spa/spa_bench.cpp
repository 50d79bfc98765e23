// A frame of the face spa while the child paints the mask on (the finger circling on a cheek,
// the canvas stamping, uploading and measuring every 30th stamp) against an idle frame of the
// same scene in the same state, drawn by the software renderer at 1080 x 1920. The ratio of the
// two is the cost of painting; the circle stays small enough that the mask is never finished.
// The same pair without drawing shows the painting against the rest of the frame's work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/spa/make_up_scene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

void registerEverything() {
  app::useAssetFolder(SALON_ASSETS_DIR);
  app::registerAllTypes();
}

void mouse(Uint32 type, glm::vec2 world) {
  const glm::vec3 s = eng::Camera::main()->worldToScreenPoint(glm::vec3(world, 0.0f));
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.motion.x = e.button.x = static_cast<int>(s.x);
  e.motion.y = e.button.y = static_cast<int>(static_cast<float>(kHeight) - s.y);
  if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&e);
}

void BM_SpaFrame(benchmark::State& state) {
  const bool painting = state.range(0) != 0, drawing = state.range(1) != 0;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  eng::LogCapture quiet;
  const auto prefs = std::filesystem::temp_directory_path() / "salon_bench_spa";
  eng::Preferences::setFolder(prefs.string());
  registerEverything();
  eng::Screen::setSize(kWidth, kHeight);
  eng::Runtime rt;
  eng::RenderSystem rs(eng::RenderOptions{
      .width = kWidth, .height = kHeight, .headless = true, .software = true, .title = "bench"});
  if (!rs.ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  if (drawing) rs.install(rt);
  eng::Input::install(rt);
  rt.setSceneLoader(eng::loadSceneFile);
  rt.setBuildList(eng::readBuildList(std::string(SALON_SCENES_DIR) + "/build.json"));
  if (!rt.loadSceneNow(4) || !salon::MakeUpScene::instance) {
    state.SkipWithError("the face spa did not load");
    return;
  }
  for (int i = 0; i < 60; ++i) rt.frame(kFrame);
  salon::MakeUpScene::instance->MaskWork();  // the mask canvas takes the finger from here on
  auto* canvas = salon::MakeUpScene::instance->GreenMaking->getComponent<salon::PelsinMasking>();
  const glm::vec2 cheek{-1.0f, 1.2f};
  if (painting) mouse(SDL_MOUSEBUTTONDOWN, cheek);
  rt.frame(kFrame);

  float angle = 0.0f;
  for (auto _ : state) {
    if (painting) {
      angle += 0.25f;  // about 0.15 world units a frame: a child's brisk rub
      mouse(SDL_MOUSEMOTION, cheek + 0.6f * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    rt.frame(kFrame);
  }
  state.counters["coverage"] =
      static_cast<double>(canvas->transparentPixels()) /
      (static_cast<double>(canvas->texWidth) * static_cast<double>(canvas->texHeight));
  state.SetLabel(std::string(painting ? "painting" : "idle") +
                 (drawing ? ", drawn" : ", not drawn"));
  rt.loadSceneNow(6);  // the stage goes with its scene
  std::filesystem::remove_all(prefs);
}

}  // namespace

BENCHMARK(BM_SpaFrame)
    ->ArgNames({"painting", "drawn"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
