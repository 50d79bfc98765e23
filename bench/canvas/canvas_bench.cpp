// The canvas's painting costs against a plain transcription of its loops (one offset at a time,
// a full count for every measurement) and against memset of the same row spans, in one run.
// Compare the pairs: Stamp/<size>/<r>/<alpha> (fast, reference, memset floor), Stroke/<size>
// (fast, reference; time per stamp), Measure/<size> (fast, reference), and FrameUpload (the
// share of the texture a painting frame uploads).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "game/canvas/mask_raster.h"

namespace {

using salon::MaskRaster;
using salon::RoundBrush;

// ---- The plain transcription (a copy of the test's reference) ------------------------------

void referenceCircle(std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& clear,
                     int width, int height, int x, int y, int r, std::uint8_t paintAlpha) {
  const int x1 = 2 * r, squared = r * r, x4 = 4 * r * r;
  for (int n = 0; n < x4; n++) {
    const int dy = n / x1 - r;
    const int dx = n % x1 - r;
    if (dx * dx + dy * dy > squared) continue;
    const int px = x + dx, py = y + dy;
    if (px < 0 || py < 0 || px >= width || py >= height) continue;
    const auto k = static_cast<std::size_t>((px + py * width) * 4 + 3);
    pixels[k] = paintAlpha == 255 ? clear[k] : paintAlpha;
  }
}

float referenceMeasure(const std::vector<std::uint8_t>& pixels) {
  int count = 0;
  for (std::size_t k = 3; k < pixels.size(); k += 4) count += pixels[k] == 0 ? 1 : -1;
  return static_cast<float>(count) / static_cast<float>(pixels.size()) * 100.0f * 4.0f;
}

void memsetSpans(std::vector<std::uint8_t>& pixels, int width, int height, int x, int y, int r,
                 std::uint8_t value) {
  for (int dy = -r; dy < r; ++dy) {
    const int w = static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy)));
    const int py = y + dy;
    if (py < 0 || py >= height) continue;
    const int xa = std::max(x - w, 0), xb = std::min(x + std::min(w, r - 1) + 1, width);
    if (xa >= xb) continue;
    std::memset(&pixels[(static_cast<std::size_t>(py) * width + xa) * 4], value,
                static_cast<std::size_t>(xb - xa) * 4);
  }
}

// ---- Fixtures --------------------------------------------------------------------------------

struct Surface {
  int size;
  std::vector<std::uint8_t> pixels, clear, lock;
  MaskRaster raster{pixels, clear, lock};

  explicit Surface(int s)
      : size(s), pixels(static_cast<std::size_t>(s) * s * 4, 255), clear(pixels.size(), 200) {
    raster.reset(s, s);
  }
};

// Centres over the texture and a brush radius beyond it, so some stamps are cut at the edges.
std::vector<std::pair<int, int>> randomCentres(int size, int r) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> d(-r, size + r - 1);
  std::vector<std::pair<int, int>> out(4096);
  for (auto& p : out) p = {d(rng), d(rng)};
  return out;
}

enum Impl { kFast, kReference, kMemset };

void BM_Stamp(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), r = static_cast<int>(state.range(1));
  const bool reveal = state.range(2) != 0;
  const auto impl = static_cast<Impl>(state.range(3));
  Surface s(size);
  const auto centres = randomCentres(size, r);
  const RoundBrush brush = RoundBrush::ofRadius(r);
  std::size_t i = 0;
  std::uint8_t alpha = reveal ? 255 : 0;
  for (auto _ : state) {
    const auto [x, y] = centres[i++ % centres.size()];
    if (!reveal) alpha = static_cast<std::uint8_t>(i & 1 ? 0 : 128);  // keep the count busy
    if (impl == kFast)
      s.raster.stampRound(x, y, brush, alpha);
    else if (impl == kReference)
      referenceCircle(s.pixels, s.clear, size, size, x, y, r, alpha);
    else
      memsetSpans(s.pixels, size, size, x, y, r, alpha);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
// Each case's three implementations run back to back, so that a ratio compares runs under the
// same machine load.
void stampCases(benchmark::internal::Benchmark* b) {
  for (int size : {1024, 2048})
    for (int r : {24, 64})
      for (int reveal : {0, 1})
        for (int impl : {kFast, kReference, kMemset}) b->Args({size, r, reveal, impl});
}
BENCHMARK(BM_Stamp)->ArgNames({"size", "r", "reveal", "impl"})->Apply(stampCases);

// A finger stroke: random segments of up to 40 px joined by lines of stamps on every 7th cell,
// with a measurement every 30th stamp. Reported per stamp.
void BM_Stroke(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const bool fast = state.range(1) == kFast;
  constexpr int r = 24, spacing = 6;
  Surface s(size);
  const RoundBrush brush = RoundBrush::ofRadius(r);
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> step(-40, 40);
  int x = size / 2, y = size / 2, countdown = 30;
  long stamps = 0, total = 0;
  float last = 0.0f;
  auto stamp = [&](int px, int py) {
    if (fast)
      s.raster.stampRound(px, py, brush, 0);
    else
      referenceCircle(s.pixels, s.clear, size, size, px, py, r, 0);
    ++stamps, ++total;
    if (--countdown != 0) return;
    countdown = 30;
    last = fast ? s.raster.coverage() : referenceMeasure(s.pixels);
  };
  for (auto _ : state) {
    const int nx = std::clamp(x + step(rng), 0, size - 1);
    const int ny = std::clamp(y + step(rng), 0, size - 1);
    stamp(nx, ny);
    salon::walkLine(x, y, nx, ny, spacing, stamp);
    x = nx, y = ny;
    if (stamps > 200000) {  // start over before the whole texture is erased
      std::fill(s.pixels.begin(), s.pixels.end(), std::uint8_t{255});
      s.raster.wholeBufferChanged();
      stamps = 0;
    }
  }
  benchmark::DoNotOptimize(last);
  state.SetItemsProcessed(total);
}
BENCHMARK(BM_Stroke)->ArgNames({"size", "impl"})->ArgsProduct({{1024, 2048}, {kFast, kReference}});

void BM_Measure(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const bool fast = state.range(1) == kFast;
  Surface s(size);
  for (auto [x, y] : randomCentres(size, 24))
    s.raster.stampRound(x, y, RoundBrush::ofRadius(24), 0);
  for (auto _ : state) {
    float v = fast ? s.raster.coverage() : referenceMeasure(s.pixels);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_Measure)->ArgNames({"size", "impl"})->ArgsProduct({{256, 4096}, {kFast, kReference}});

// The rectangle a 60 fps frame of a finger stroke leaves to upload, as a share of the texture.
void BM_FrameUpload(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Surface s(size);
  const RoundBrush brush = RoundBrush::ofRadius(24);
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> step(-40, 40);
  int x = size / 2, y = size / 2;
  double uploaded = 0;
  s.raster.takeDirty();
  for (auto _ : state) {
    const int nx = std::clamp(x + step(rng), 0, size - 1);
    const int ny = std::clamp(y + step(rng), 0, size - 1);
    s.raster.stampRound(nx, ny, brush, 0);
    salon::walkLine(x, y, nx, ny, 6,
                    [&](int px, int py) { s.raster.stampRound(px, py, brush, 0); });
    x = nx, y = ny;
    const salon::PixelRect d = s.raster.takeDirty();
    uploaded += static_cast<double>(d.width()) * d.height();
  }
  state.counters["uploadShare"] = benchmark::Counter(uploaded / (static_cast<double>(size) * size) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameUpload)->Arg(1024)->Arg(2048);

}  // namespace
