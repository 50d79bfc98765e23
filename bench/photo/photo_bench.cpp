// The camera and the album, headless on SDL's software renderer (or GL, below) in the game's
// default 540 x 960 window, each row against its reference in the same run:
//
//   Frames/ordinary_and_saving
//                           showcase frames in blocks of 30 in turn: nothing being written (the
//                           reference, ordinary_ms), and the writer always holding a 1080 x 1440
//                           photo, a new one as soon as it is done (saving_ms); x_ordinary is
//                           their ratio, the goal below 1.5
//   Photo/sequence          the whole of a photo from the tap to the card in the album, timed
//                           as its slowest frame: the one that draws the photo and hands it over
//   Album/empty             opening the album over an empty folder, to its page shown (reference)
//   Album/10000             the same over 10000 photos (hard links to one, so the disk holds
//                           one), to the first page's thumbnails made: ms, x_empty, and extra_mib,
//                           the peak resident memory above what the process held before (its
//                           freed memory handed back first, so that the album's shows)
//
// Wall time throughout: the frame is what a child waits for, and the writer's worker runs on
// another core. With DISPLAY unset (the usual case) the window is hidden.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/picture_folder.h"
#include "engine/platform/png_file.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "game/photo/photo_album.h"
#include "game/photo/photo_book.h"
#include "game/photo/photo_camera.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kShowcase = 8, kAlbum = 9;
constexpr int kManyPhotos = 10000;

double g_ordinaryMs = 0.0;
double g_emptyAlbumMs = 0.0;

double nowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// SDL's software renderer; with SALON_BENCH_GL=1 its accelerated one in an offscreen window
// (Mesa llvmpipe here).
eng::RenderSystem& renderer() {
  static std::unique_ptr<eng::RenderSystem> rs;
  if (!rs) {
    const char* gl = std::getenv("SALON_BENCH_GL");
    const bool software = !(gl && *gl == '1');
    SDL_SetHint(SDL_HINT_VIDEODRIVER, software ? "dummy" : "offscreen");
    eng::Screen::setSize(540, 960);
    rs = std::make_unique<eng::RenderSystem>(
        eng::RenderOptions{.width = 540,
                           .height = 960,
                           .headless = true,
                           .software = software,
                           .keepStill = true});  // as the game draws
    std::fprintf(stderr, "bench_photo: %s renderer\n", rs->rendererName().c_str());
  }
  return *rs;
}

fs::path folder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("bench_photo_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct Scene {
  eng::Runtime rt;
  explicit Scene(int index) {
    renderer().install(rt);
    eng::Input::install(rt);
    rt.setSceneLoader(eng::loadSceneFile);
    rt.setBuildList(eng::readBuildList(SALON_SCENES_DIR "/build.json"));
    rt.loadSceneNow(index);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrameTime);
  }
  template <class T>
  T* find() const {
    for (eng::GameObject* o : rt.objects())
      if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }
};

/// A photo of the showcase as the camera takes it (taken once, then reused).
const eng::RgbaImage& photo() {
  static eng::RgbaImage taken;
  if (!taken.pixels.empty()) return taken;
  eng::Preferences::setFolder(folder("take").string());
  Scene s(kShowcase);
  s.frames(70);
  s.find<salon::PhotoCamera>()->TakePhoto();
  s.frames(30);
  salon::PhotoBook::instance().finishWriting();
  const eng::PictureFolder photos = salon::PhotoBook::instance().folder();
  std::string why;
  eng::decodePng(photos.path(photos.list().front()), {}, 0, 0, taken, why);
  return taken;
}

// Blocks of frames in turn, so that both kinds see the same load on a shared machine: one with
// the writer idle (waited for, untimed), one with it always holding a photo.
void BM_Frames(benchmark::State& state) {
  constexpr int kBlock = 30;
  const eng::RgbaImage& picture = photo();
  eng::Preferences::setFolder(folder("frames").string());
  Scene s(kShowcase);
  s.frames(150);
  salon::PhotoBook& book = salon::PhotoBook::instance();
  double ordinary = 0.0, saving = 0.0;
  long ordinaryFrames = 0, savingFrames = 0, handed = 0;
  for (auto _ : state) {
    book.finishWriting();
    for (const std::string& name : book.folder().list()) fs::remove(book.folder().path(name));
    double t = nowMs();
    for (int i = 0; i < kBlock; ++i) {
      s.rt.frame(kFrameTime);
      renderer().finish();  // GL draws later unless waited for
    }
    ordinary += nowMs() - t;
    ordinaryFrames += kBlock;
    for (int i = 0; i < kBlock; ++i) {
      if (book.writing() == 0) {  // a copy to hand over: the bench's own work, not the frame's
        book.save(picture);
        ++handed;
      }
      t = nowMs();
      s.rt.frame(kFrameTime);
      renderer().finish();
      book.poll();
      saving += nowMs() - t;
      ++savingFrames;
    }
  }
  book.finishWriting();
  g_ordinaryMs = ordinary / static_cast<double>(ordinaryFrames);
  const double savingMs = saving / static_cast<double>(savingFrames);
  state.counters["ordinary_ms"] = g_ordinaryMs;
  state.counters["saving_ms"] = savingMs;
  state.counters["x_ordinary"] = savingMs / g_ordinaryMs;
  state.counters["photos"] = static_cast<double>(handed);
}

void BM_PhotoSequence(benchmark::State& state) {
  eng::Preferences::setFolder(folder("sequence").string());
  Scene s(kShowcase);
  s.frames(150);
  auto* camera = s.find<salon::PhotoCamera>();
  double slowest = 0.0;
  for (auto _ : state) {
    camera->TakePhoto();
    double worst = 0.0;
    for (int i = 0; i < 120 && (i == 0 || camera->busy()); ++i) {
      const double t = nowMs();
      s.rt.frame(kFrameTime);
      renderer().finish();
      worst = std::max(worst, nowMs() - t);
    }
    slowest = std::max(slowest, worst);
    state.SetIterationTime(worst / 1000.0);
    salon::PhotoBook::instance().finishWriting();
    for (const std::string& name : salon::PhotoBook::instance().folder().list())
      fs::remove(salon::PhotoBook::instance().folder().path(name));
  }
  state.counters["slowest_ms"] = slowest;
  if (g_ordinaryMs > 0) state.counters["x_ordinary"] = slowest / g_ordinaryMs;
}

long residentKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void BM_Album(benchmark::State& state, int files) {
  const fs::path prefs = folder(files ? "album" : "album_empty");
  fs::create_directories(prefs / "photos");
  if (files) {
    const eng::RgbaImage& picture = photo();
    std::string why;
    const auto bytes = eng::PngWriter::encode(picture, why);
    const fs::path first = prefs / "photos" / "20250101-000000-00.png";
    std::ofstream(first, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    for (int i = 1; i < files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "2025%04d-%06d-00.png", 101 + i / 10000, i % 1000000);
      fs::create_hard_link(first, prefs / "photos" / name);
    }
  }
  eng::Preferences::setFolder(prefs.string());
  {  // its art loaded and drawn once, as a second visit finds it
    Scene warm(kAlbum);
    warm.frames(6);
  }
  double total = 0.0;
  long extraKiB = 0;
  for (auto _ : state) {
    // Freed memory goes back to the system, so that what the album takes shows as resident
    // again, and the peak starts from here.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = residentKiB("VmRSS:");
    const double t = nowMs();
    Scene s(kAlbum);
    auto* album = s.find<salon::PhotoAlbum>();
    // Its first page: a thumbnail a frame.
    const int shown = std::min<int>(static_cast<int>(album->photos().size()),
                                    static_cast<int>(album->slots.size()));
    s.frames(shown + 1);
    const double ms = nowMs() - t;
    total += ms;
    extraKiB = std::max(extraKiB, residentKiB("VmHWM:") - before);
    state.SetIterationTime(ms / 1000.0);
    if (static_cast<int>(album->photos().size()) != files) state.SkipWithError("photos left out");
  }
  const double perOpen = total / static_cast<double>(state.iterations());
  state.counters["ms"] = perOpen;
  state.counters["extra_mib"] = static_cast<double>(extraKiB) / 1024.0;
  if (!files) g_emptyAlbumMs = perOpen;
  if (files && g_emptyAlbumMs > 0) state.counters["x_empty"] = perOpen / g_emptyAlbumMs;
  fs::remove_all(prefs);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::setLogSink([](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Error)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  app::useAssetFolder(SALON_ASSETS_DIR);
  app::registerAllTypes();
  benchmark::RegisterBenchmark("Frames/ordinary_and_saving", BM_Frames)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("Photo/sequence", BM_PhotoSequence)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(8);
  benchmark::RegisterBenchmark("Album/empty", BM_Album, 0)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(5);
  benchmark::RegisterBenchmark("Album/10000", BM_Album, kManyPhotos)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(5);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
