// One frame of every scene in the build list at 1080 x 1920, against the floor: one full-screen
// opaque copy on the same renderer. Each frame is waited for (one pixel read back) so that the
// rasteriser's work is inside the timing. Rows: Floor/<backend>, then per scene
//   Scene/<backend>/<scene>/moving  its ambient loops moving every frame, every frame drawn: the
//       counters x_floor and x_floor_cpu (the frame over the floor's, in wall and in process
//       CPU time), cpu_ms (process CPU per frame) and screens (pixels drawn per screen pixel);
//   Scene/<backend>/<scene>/ambient30  the game's way: its ambient loops at 30 Hz in frames of
//       1/60 s, a frame the window shows already not drawn; the same counters per frame, and
//       presented (the share of frames that were drawn and presented);
//   Scene/<backend>/<scene>/rest    after the quiet spell, drawn as the game draws: cpu_ms and
//       presented. A resting game runs such a frame at most 10 times a second (FramePacer).
//
// Backends: "gl" (SDL's accelerated renderer; Mesa llvmpipe here) and "software". With DISPLAY
// set they draw into a real X11 window, else into a hidden one (offscreen / dummy drivers).
// The figures of record: Xvfb, LP_NUM_THREADS=2, pinned to two cores (see bench/README.md).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSettleFrames = 150;  // past fades and fly-ins
constexpr float kQuietSeconds = 1.0f;
constexpr float kAmbientHz = 30.0f;
constexpr int kRestFrames = 600;  // past the quiet spell, the loops' stop and the last confetti

enum Backend { kGl, kSoftware };
enum Mode { kMoving, kAmbient30, kRest };
const char* const kModeName[] = {"moving", "ambient30", "rest"};
const char* const kBackendName[] = {"gl", "software"};

bool inWindow() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// One window for all the rows of a backend: opening X11 connections in quick succession fails
// now and then under Xvfb (EAGAIN), so it is opened once, with a few tries.
eng::RenderSystem* renderer(Backend backend) {
  static std::unique_ptr<eng::RenderSystem> rs;
  static Backend open = kGl;
  if (rs && open == backend) return rs.get();
  rs.reset();
  const char* driver = inWindow() ? "x11" : backend == kGl ? "offscreen" : "dummy";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  eng::RenderOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.headless = !inWindow();
  o.software = backend == kSoftware;
  o.keepStill = true;  // as the game draws
  for (int attempt = 0; attempt < 5 && !(rs && rs->ok()); ++attempt) {
    eng::Screen::setSize(kWidth, kHeight);
    rs = std::make_unique<eng::RenderSystem>(o);
  }
  if (!rs->ok() || (backend == kGl && rs->rendererName() == "software")) rs.reset();
  open = backend;
  return rs.get();
}

// Wall and process CPU time (every thread: the rasteriser's too) of a run of frames. CPU time
// is the steadier figure on a busy machine, where waiting for a core inflates wall time.
struct Clock {
  double wallMs = 0.0, cpuMs = 0.0;
  static Clock now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double, std::milli>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count(),
            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6};
  }
};

struct PerFrame {
  double wallMs, cpuMs;
};
std::map<Backend, PerFrame> g_floor;

PerFrame perFrame(const Clock& start, benchmark::State& state) {
  const Clock end = Clock::now();
  const auto n = static_cast<double>(state.iterations());
  return {(end.wallMs - start.wallMs) / n, (end.cpuMs - start.cpuMs) / n};
}

void BM_Floor(benchmark::State& state, Backend backend) {
  eng::RenderSystem* rs = renderer(backend);
  if (!rs) {
    state.SkipWithError("backend not available");
    return;
  }
  SDL_Renderer* r = rs->sdlRenderer();
  SDL_Texture* tex =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), kWidth * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  const Clock start = Clock::now();
  for (auto _ : state) {
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
    rs->finish();
  }
  g_floor[backend] = perFrame(start, state);
  state.counters["cpu_ms"] = g_floor[backend].cpuMs;
  SDL_DestroyTexture(tex);
  state.SetLabel(rs->rendererName());
}

void BM_Scene(benchmark::State& state, Backend backend, int buildIndex, Mode mode) {
  eng::Runtime rt;
  eng::RenderSystem* rs = renderer(backend);
  if (!rs) {
    state.SkipWithError("backend not available");
    return;
  }
  rs->install(rt);
  eng::Input::setWindowId(rs->windowId());
  eng::Input::install(rt);
  rt.setSceneLoader(eng::loadSceneFile);
  // Only this scene: a scene that moves on asks for an index without a file and stays.
  std::vector<std::string> list(eng::readBuildList(SALON_SCENES_DIR "/build.json").size());
  list[static_cast<std::size_t>(buildIndex)] =
      eng::readBuildList(SALON_SCENES_DIR "/build.json")[static_cast<std::size_t>(buildIndex)];
  rt.setBuildList(list);
  if (!rt.loadSceneNow(buildIndex)) {
    state.SkipWithError("scene refused");
    return;
  }
  const bool rest = mode == kRest;
  if (rest) rt.rest().setQuietSeconds(kQuietSeconds);
  if (mode != kMoving) rt.rest().setAmbientRate(kAmbientHz);
  for (int i = 0; i < (rest ? kRestFrames : kSettleFrames); ++i) rt.frame(kFrameTime);
  rs->setSkipShown(mode != kMoving);
  long presented = 0;
  const Clock start = Clock::now();
  for (auto _ : state) {
    rt.frame(kFrameTime);
    rs->finish();
    presented += rs->presented() ? 1 : 0;
  }
  const PerFrame frame = perFrame(start, state);
  rs->setSkipShown(false);
  state.counters["cpu_ms"] = frame.cpuMs;
  if (mode != kMoving)
    state.counters["presented"] =
        static_cast<double>(presented) / static_cast<double>(state.iterations());
  if (!rest && g_floor.count(backend)) {
    state.counters["x_floor"] = frame.wallMs / g_floor[backend].wallMs;
    state.counters["x_floor_cpu"] = frame.cpuMs / g_floor[backend].cpuMs;
    state.counters["screens"] = rs->lastFrameStats().screens();
  }
  state.SetLabel(rs->rendererName());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::setLogSink([](eng::LogLevel level, std::string_view text) {
    if (level != eng::LogLevel::Info)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  const auto prefs = std::filesystem::temp_directory_path() / "bench_scenes_prefs";
  eng::Preferences::setFolder(prefs.string());
  app::useAssetFolder(SALON_ASSETS_DIR);
  app::registerAllTypes();
  const std::vector<std::string> scenes = eng::readBuildList(SALON_SCENES_DIR "/build.json");
  for (Backend b : {kGl, kSoftware}) {
    const std::string backend = kBackendName[b];
    benchmark::RegisterBenchmark(("Floor/" + backend).c_str(), BM_Floor, b)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].empty()) continue;
      const std::string stem = std::filesystem::path(scenes[i]).stem().string();
      for (Mode mode : {kMoving, kAmbient30, kRest})
        benchmark::RegisterBenchmark(
            ("Scene/" + backend + "/" + stem + "/" + kModeName[mode]).c_str(), BM_Scene, b,
            static_cast<int>(i), mode)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
