// Frame time of 300 sprites against an empty frame, and a painted 64 x 64 region of a
// 2048 x 2048 texture uploaded per frame against a full upload, on the software renderer
// (SDL's dummy video driver) and on GL (the offscreen driver, where it works). Every frame is
// waited for (one pixel read back): GL only queues the drawing, and a frame that is not waited
// for times nothing of the rasteriser.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

enum Backend { kSoftware, kGl };

struct Stage {
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::RenderSystem> rs;
};

// Opens a fresh video subsystem on the backend's driver; false when it is not available.
bool open(Stage& s, Backend backend, int w, int h) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, backend == kSoftware ? "dummy" : "offscreen");
  s.rt = std::make_unique<eng::Runtime>();
  eng::RenderOptions o;
  o.width = w;
  o.height = h;
  o.headless = true;
  o.software = backend == kSoftware;
  s.rs = std::make_unique<eng::RenderSystem>(o);
  if (!s.rs->ok() || (backend == kGl && s.rs->rendererName() == "software")) return false;
  auto& cam = s.rt->createObject("camera").addComponent<eng::Camera>();
  cam.transform().localPosition = {0, 0, -10};
  cam.orthographicSize = 10.0f;
  return true;
}

std::shared_ptr<eng::Sprite> disc(int size) {
  auto tex = std::make_shared<eng::Texture>(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      if (dx * dx + dy * dy < r * r)
        tex->setPixel(x, y, {250, static_cast<std::uint8_t>(x), 200, 255});
    }
  return eng::Sprite::fromTexture(tex, 100.0f);
}

void addSprites(eng::Runtime& rt, int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-5, 5), y(-9, 9), angle(0, 360);
  const auto sprite = disc(128);
  for (int i = 0; i < count; ++i) {
    auto& o = rt.createObject("sprite");
    o.transform().localPosition = {x(rng), y(rng), 0};
    if (i % 3 == 0) o.transform().setLocalEulerAngles({0, 0, angle(rng)});
    o.addComponent<eng::SpriteRenderer>().sprite = sprite;
  }
}

void BM_Frame(benchmark::State& state) {
  const auto backend = static_cast<Backend>(state.range(0));
  const int w = static_cast<int>(state.range(1)), h = w * 16 / 9;
  const int sprites = static_cast<int>(state.range(2));
  Stage s;
  if (!open(s, backend, w, h)) {
    state.SkipWithError("backend not available");
    return;
  }
  addSprites(*s.rt, sprites);
  for (auto _ : state) {
    s.rs->renderFrame(*s.rt);
    s.rs->finish();
  }
  state.SetLabel(s.rs->rendererName());
}

void BM_Upload(benchmark::State& state) {
  const auto backend = static_cast<Backend>(state.range(0));
  const int change = static_cast<int>(state.range(1));  // 0 none, 1 a 64 x 64 region, 2 all
  Stage s;
  if (!open(s, backend, 540, 960)) {
    state.SkipWithError("backend not available");
    return;
  }
  auto tex = std::make_shared<eng::Texture>(2048, 2048);
  auto& o = s.rt->createObject("canvas");
  o.addComponent<eng::SpriteRenderer>().sprite = eng::Sprite::fromTexture(tex, 200.0f);
  s.rs->renderFrame(*s.rt);
  std::vector<std::uint8_t> copy(tex->byteSize(), 0);
  int frame = 0;
  for (auto _ : state) {
    // A 64 x 64 brush stroke moving across the texture, as the canvas paints it.
    const int px = (frame * 37) % (2048 - 64), py = (frame * 53) % (2048 - 64);
    ++frame;
    if (change > 0)
      for (int y = py; y < py + 64; ++y)
        for (int x = px; x < px + 64; ++x)
          tex->data()[(static_cast<size_t>(y) * 2048 + static_cast<size_t>(x)) * 4 + 3] = 0;
    if (change == 2) {
      std::copy(tex->pixels().begin(), tex->pixels().end(), copy.begin());
      tex->loadRaw(copy);
    } else if (change == 1) {
      tex->markDirty({px, py, 64, 64});
    }
    s.rs->renderFrame(*s.rt);
    s.rs->finish();
  }
  static const char* const kChange[] = {" unchanged", " 64x64", " full"};
  state.SetLabel(s.rs->rendererName() + kChange[change]);
}

}  // namespace

// backend, screen width, sprites: 0 sprites is the empty frame of the same run.
BENCHMARK(BM_Frame)
    ->ArgsProduct({{kSoftware, kGl}, {540, 1080}, {0, 300}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// backend, change: the unchanged frame is the reference for both uploads
BENCHMARK(BM_Upload)
    ->ArgsProduct({{kSoftware, kGl}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
