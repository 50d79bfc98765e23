// A frame of the hair salon (scenes/hair_salon.json, lily) with a finger dragged over all her
// strands, once with the dryer and once with the soap spawning bubbles, against an idle frame of
// the same scene: drawn at 1080 x 1920 on the software renderer, and without drawing (the
// components alone). The ratios to the idle frame are the station's cost under the finger.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "game/state/game_manager.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/show_bubbles.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSweep = 60;  // frames for the finger to cross every strand once
enum Tool { kIdle, kDryer, kSoap };
enum Drawing { kDrawn, kUndrawn };

struct Salon {
  eng::LogCapture quiet;  // "Enter" and friends stay out of the figures' way
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::RenderSystem> rs;
  salon::HairController* controller = nullptr;

  bool open() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    eng::Preferences::setFolder("");
    eng::Screen::setSize(kWidth, kHeight);
    rt = std::make_unique<eng::Runtime>();
    eng::RenderOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = o.software = true;
    rs = std::make_unique<eng::RenderSystem>(o);
    if (!rs->ok()) return false;
    rs->install(*rt);
    eng::Input::install(*rt);
    if (!app::useAssetFolder(SALON_ASSETS)) return false;
    app::registerAllTypes();
    salon::GameManager::Instance() = salon::GameManager{};
    if (!eng::loadSceneFile(*rt, std::string(SALON_SCENES) + "/hair_salon.json")) return false;
    for (eng::GameObject* object : rt->objects())
      if (auto* c = object->getComponent<salon::HairController>()) controller = c;
    rt->frame(1.0f / 60.0f);
    return controller != nullptr;
  }

  /// The finger's point in window pixels at frame `n` of a sweep: down the left strands, then
  /// down the right ones.
  static glm::vec2 along(int n) {
    const float t = static_cast<float>(n % kSweep) / kSweep;
    const float side = t < 0.5f ? -1.65f : 1.65f;
    const float y = 2.1f - 3.8f * std::fmod(t * 2.0f, 1.0f);
    const glm::vec3 s = eng::Camera::main()->worldToScreenPoint({side, y, 0.0f});
    return {s.x, kHeight - s.y};
  }
  static void mouse(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(at.x);
    e.motion.y = e.button.y = static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
};

void BM_SalonFrame(benchmark::State& state) {
  const auto tool = static_cast<Tool>(state.range(0));
  const auto drawing = static_cast<Drawing>(state.range(1));
  Salon s;
  if (!s.open()) {
    state.SkipWithError("the salon did not load");
    return;
  }
  if (drawing == kUndrawn) s.rt->setHook(eng::Phase::Render, {});
  if (tool == kDryer) s.controller->HairDryerCall();
  if (tool == kSoap) s.controller->SoapLayerCalled();
  if (tool != kIdle) Salon::mouse(SDL_MOUSEBUTTONDOWN, Salon::along(0));
  int n = 0;
  for (auto _ : state) {
    if (tool != kIdle) Salon::mouse(SDL_MOUSEMOTION, Salon::along(++n));
    // A child picks the soap again now and then; the placed bubbles are forgotten with it.
    if (tool == kSoap && n % kSweep == 0) s.controller->SoapLayerCalled();
    s.rt->frame(1.0f / 60.0f);
  }
  static const char* const kTools[] = {"idle", "dryer", "soap"};
  state.SetLabel(std::string(kTools[tool]) + (drawing == kDrawn ? ", drawn" : ", undrawn"));
}

BENCHMARK(BM_SalonFrame)
    ->ArgNames({"tool", "undrawn"})
    ->ArgsProduct({{kIdle, kDryer, kSoap}, {kDrawn, kUndrawn}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
