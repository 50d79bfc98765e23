// The makeup table as the game runs it (scenes/makeup.json, the built art) on the software
// renderer: a frame in which the finger drags the blush brush over a cheek, against an idle frame
// of the same table with the same brush ready. The ratio is what painting adds to a frame. The
// same pair without drawing shows the painting against the rest of the frame's work.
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
#include "engine/render/render_system.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/makeup/make_up_scene2.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void registerOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  app::useAssetFolder(SALON_ASSETS);
  app::registerAllTypes();
  eng::Preferences::setFolder(
      (std::filesystem::temp_directory_path() / "salon_makeup_bench").string());
}

// The table on a w x h screen with the blush chosen, its brush in and the cheeks paintable;
// drawn every frame or not at all.
struct Table {
  eng::Runtime rt;
  std::unique_ptr<eng::RenderSystem> rs;
  salon::MakeUpScene2* stage = nullptr;
  int width, height;
  float pixelsPerUnit;

  Table(int w, int h, bool drawn)
      : width(w), height(h), pixelsPerUnit(static_cast<float>(w) / 10.0f) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    eng::Screen::setSize(w, h);
    rs = std::make_unique<eng::RenderSystem>(eng::RenderOptions{
        .width = w, .height = h, .headless = true, .software = true, .title = "bench"});
    if (drawn) rs->install(rt);
    eng::Input::install(rt);
    eng::Input::setWindowId(rs->windowId());
    salon::GameManager::Instance().characterCounter = 0;
    eng::Preferences::instance().deleteKey("CameraSize");
    if (!eng::loadSceneFile(rt, std::string(SALON_SCENES) + "/makeup.json")) return;
    run(0.1f);
    stage = salon::MakeUpScene2::instance;
    if (!stage) return;
    stage->Grid1Calling(0);
    run(1.0f);
    stage->BtnCall(0);
    run(0.6f);
  }
  void run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) rt.frame(kFrame);
  }
  /// The mouse at a world point (screen pixels from the bottom, SDL's y runs down).
  void mouse(Uint32 type, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    const auto sx = static_cast<Sint32>(static_cast<float>(width) / 2.0f + x * pixelsPerUnit);
    const auto sy = static_cast<Sint32>(static_cast<float>(height) / 2.0f - y * pixelsPerUnit);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = sx;
      e.motion.y = sy;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = sx;
      e.button.y = sy;
    }
    SDL_PushEvent(&e);
  }
};

void BM_IdleFrame(benchmark::State& state) {
  registerOnce();
  eng::LogCapture quiet;
  Table t(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  if (!t.stage) {
    state.SkipWithError("the makeup scene did not load");
    return;
  }
  for (auto _ : state) t.rt.frame(kFrame);
}

// The brush picked up at its rest and circled over the left cheek, a new point every frame.
void BM_PaintingFrame(benchmark::State& state) {
  registerOnce();
  eng::LogCapture quiet;
  Table t(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  if (!t.stage) {
    state.SkipWithError("the makeup scene did not load");
    return;
  }
  const glm::vec3 rest = t.stage->BlushOnBrush->transform().position();
  t.mouse(SDL_MOUSEBUTTONDOWN, rest.x, rest.y);
  t.rt.frame(kFrame);
  auto* canvas = t.stage->BlushOnFace->getComponent<salon::PelsinMasking>();
  const long before = canvas->transparentPixels();
  const int uploads = canvas->drawingTexture->uploadStats().updates;
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.35f;
    t.mouse(SDL_MOUSEMOTION, -1.66f + 0.45f * std::cos(angle), 0.25f * std::sin(angle));
    t.rt.frame(kFrame);
  }
  state.counters["uploads"] = benchmark::Counter(
      canvas->drawingTexture->uploadStats().updates - uploads, benchmark::Counter::kAvgIterations);
  t.mouse(SDL_MOUSEBUTTONUP, 0.0f, 0.0f);
  t.rt.frame(kFrame);
  if (canvas->transparentPixels() >= before) state.SkipWithError("nothing was painted");
}

void cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "drawn"})->Unit(benchmark::kMillisecond);
  b->Args({540, 960, 1})->Args({1080, 1920, 1})->Args({1080, 1920, 0});
}
BENCHMARK(BM_IdleFrame)->Apply(cases);
BENCHMARK(BM_PaintingFrame)->Apply(cases);

}  // namespace
