// A station's start (its scene loaded and its first frame run) with the chosen character's whole
// look kept, against the same start with nothing kept: every strand cut, turned and coloured,
// the hairband on, all three makeup layers painted at their own resolution, clothes in every
// category. Rows: Start/<scene>/plain, then Start/<scene>/look with x_plain (its time over the
// plain start's) and added_ms. Looks/bytes reports what four such looks hold.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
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
#include "engine/render/material.h"
#include "game/state/game_manager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kCharacter = 2;
// Indexed by face layer in wholeLook(), so the order matters and there must be an entry for each
// of Look::kFaceLayers.
const char* const kLayerColours[] = {"makeup/cheeks_coral", "makeup/lips_red",
                                     "makeup/lashes_blue"};

// Needs the asset folder set beforehand, because the size of each face layer is taken from its
// colour's picture.
salon::Look wholeLook() {
  salon::Look look;
  look.hairKept = true;
  for (salon::StrandLook& s : look.strands) s = {{1.0f, 0.6f}, -30.0f, 3};
  look.hairband = true;
  for (int i = 0; i < salon::Look::kFaceLayers; ++i) {
    const auto colour = eng::Assets::instance().get<eng::Material>(kLayerColours[i]);
    const auto picture = colour ? colour->mainTexture() : nullptr;
    // A colour without a material or texture leaves its layer out, and the look then weighs less
    // than a whole one.
    if (!picture) continue;
    // One alpha byte per pixel: a 512 x 512 picture gives 262144 bytes, each 180 of 255.
    const std::vector<std::uint8_t> alpha(
        static_cast<std::size_t>(picture->width() * picture->height()), 180);
    look.keepFace(i, kLayerColours[i], picture->width(), picture->height(), alpha);
  }
  look.dressed = true;
  look.clothes = {1, 2, -1, 0, 3, 1};
  look.baseTrousers = false;
  return look;
}

// Mean plain start in milliseconds by build index, written by the plain row and read by the look
// row of the same scene.
std::map<int, double> g_plainMs;

bool startOnce(const std::vector<std::string>& scenes, int buildIndex, const salon::Look& look) {
  salon::GameManager& game = salon::GameManager::Instance();
  // The shared game state outlives each runtime, so it is replaced first; the look goes in
  // afterwards, or this assignment would wipe it.
  game = salon::GameManager{};
  game.characterCounter = game.Environment = kCharacter;
  game.looks[kCharacter] = look;
  eng::Runtime rt;
  eng::Input::install(rt);
  rt.setSceneLoader(eng::loadSceneFile);
  rt.setBuildList(scenes);
  const bool loaded = rt.loadSceneNow(buildIndex);
  rt.frame(kFrameTime);
  // The runtime input was installed on ends with this call, so input is reset before the next
  // start installs it on a new one.
  eng::Input::reset();
  return loaded;
}

// Keeps its own clock beside the library's, because the look row needs the plain row's mean as a
// number. With 20 ms plain and 25 ms with the look, x_plain is 1.25 and added_ms is 5.
void BM_Start(benchmark::State& state, int buildIndex, bool withLook) {
  const std::vector<std::string> scenes = eng::readBuildList(SALON_SCENES_DIR "/build.json");
  const salon::Look look = withLook ? wholeLook() : salon::Look{};
  startOnce(scenes, buildIndex, look);  // pictures decoded once, as a scene start finds them
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state)
    if (!startOnce(scenes, buildIndex, look)) state.SkipWithError("scene refused");
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
  // The floor of 1 keeps the division defined if no iteration was counted.
  const double ms = spent.count() /
                    static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  if (!withLook) {
    // The library may call this function several times while it settles the iteration count; each
    // call overwrites the mean, so the last one stands.
    g_plainMs[buildIndex] = ms;
  } else if (g_plainMs.count(buildIndex)) {
    // Reached only when a plain mean exists, so a filter that runs the look row alone reports no
    // ratio.
    state.counters["x_plain"] = ms / g_plainMs[buildIndex];
    state.counters["added_ms"] = ms - g_plainMs[buildIndex];
  }
}

void BM_LooksBytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    salon::GameManager game;
    for (salon::Look& look : game.looks) look = wholeLook();
    // Cleared in each pass, so the result is the size of one set of looks however many passes run.
    bytes = 0;
    for (const salon::Look& look : game.looks) bytes += look.bytes();
  }
  state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  eng::setLogSink([](eng::LogLevel level, std::string_view text) {
    if (level != eng::LogLevel::Info)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  const auto prefs = std::filesystem::temp_directory_path() / "bench_look_prefs";
  // Preferences go to a temporary folder, apart from those of an installed game.
  eng::Preferences::setFolder(prefs.string());
  eng::Screen::setSize(1080, 1920);
  app::useAssetFolder(SALON_ASSETS_DIR);
  app::registerAllTypes();
  const std::vector<std::string> scenes = eng::readBuildList(SALON_SCENES_DIR "/build.json");
  for (const char* station : {"hair_salon", "face_spa", "makeup", "dress_up"}) {
    // Stations are found by file name and passed on as their position in the list. BM_Start reads
    // the same list, so the index means the same scene there.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (std::filesystem::path(scenes[i]).stem() != station) continue;
      // Plain comes first, since the look row compares itself with the mean the plain row leaves
      // behind.
      for (bool withLook : {false, true})
        benchmark::RegisterBenchmark(
            (std::string("Start/") + station + (withLook ? "/look" : "/plain")).c_str(), BM_Start,
            static_cast<int>(i), withLook)
            ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("Looks/bytes", BM_LooksBytes)->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
