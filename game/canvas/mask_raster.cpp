#include "game/canvas/mask_raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "engine/core/log.h"

namespace salon {
namespace {

constexpr bool kLittle = std::endian::native == std::endian::little;
// The A byte (offset 3) of a pixel read as one 32-bit word.
constexpr std::uint32_t kAlphaBits = kLittle ? 0xFF000000u : 0x000000FFu;
constexpr int kAlphaShift = kLittle ? 24 : 0;

// Four pixels at a time, the width of an SSE2 or NEON register; GCC and Clang lower these
// vector types on every target.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::int32_t Lanes4 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Halves8 __attribute__((vector_size(16)));
constexpr int kLanes = 4;

int sumLanes(const Lanes4& v) {
  return v[0] + v[1] + v[2] + v[3];
}

// -1 in each lane whose alpha is 0, else 0: a byte compare, then the A byte's top bit spread
// over the lane. (GCC turns "alpha bits == 0" into an unsigned less-than, which SSE2 lacks.)
Lanes4 transparentLanes(const Pixels4& v) {
  const auto zeroBytes = reinterpret_cast<Lanes4>(reinterpret_cast<Bytes16>(v) == 0);
  return (zeroBytes << (24 - kAlphaShift)) >> 31;
}

bool isTransparent(std::uint32_t pixel) {
  return (pixel & kAlphaBits) == 0;
}

std::uint32_t load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void store(std::uint8_t* p, std::uint32_t v) {
  std::memcpy(p, &v, 4);
}

// Plane bytes k = 0..7 as the A bytes of pixels 0..7, zero elsewhere: two interleaves with zero
// put byte k at byte 4k + 3, the A byte in memory order on either endianness (punpcklbw /
// punpck[lh]wd on SSE2, zip1 / zip2 on NEON). The first interleave holds eight; the second
// gives pixels 0..3 (widenLow) or 4..7 (widenHigh). interleaveHigh does the same for plane
// bytes 8..15.
Halves8 interleaveLow(const Bytes16& plane) {
  return reinterpret_cast<Halves8>(__builtin_shufflevector(Bytes16{}, plane, 0, 16, 1, 17, 2, 18, 3,
                                                           19, 4, 20, 5, 21, 6, 22, 7, 23));
}

Halves8 interleaveHigh(const Bytes16& plane) {
  return reinterpret_cast<Halves8>(__builtin_shufflevector(Bytes16{}, plane, 8, 24, 9, 25, 10, 26,
                                                           11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

Pixels4 widenLow(const Halves8& h) {
  return reinterpret_cast<Pixels4>(__builtin_shufflevector(Halves8{}, h, 0, 8, 1, 9, 2, 10, 3, 11));
}

Pixels4 widenHigh(const Halves8& h) {
  return reinterpret_cast<Pixels4>(
      __builtin_shufflevector(Halves8{}, h, 4, 12, 5, 13, 6, 14, 7, 15));
}

Pixels4 loadPixels(const std::uint8_t* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void storePixels(std::uint8_t* p, const Pixels4& v) {
  std::memcpy(p, &v, sizeof v);
}

// Where a span's new alphas come from, as A bits in pixel words, for K vectors (K = 1 or 4)
// from pixel i of the span: one alpha for all of them (its zeros are counted once a span) ...
struct FixedAlpha {
  static constexpr bool kCountEach = false;
  Pixels4 bits;

  template <int K>
  void at(int, Pixels4 (&out)[K]) const {
    for (Pixels4& v : out) v = bits;
  }
  std::uint32_t one(int) const { return bits[0]; }
};

// ... or the clearing image's alpha plane, one byte per pixel. The plane is read with 32- and
// 128-bit loads: a shorter copy into a vector goes through the stack and stalls on store
// forwarding.
struct PlaneAlpha {
  static constexpr bool kCountEach = true;
  const std::uint8_t* plane;

  template <int K>
  [[gnu::always_inline]] void at(int i, Pixels4 (&out)[K]) const {
    if constexpr (K == 1) {
      const Bytes16 bytes = reinterpret_cast<Bytes16>(Pixels4{load(plane + i), 0, 0, 0});
      out[0] = widenLow(interleaveLow(bytes));
    } else {
      static_assert(K == 4);
      Bytes16 bytes;
      std::memcpy(&bytes, plane + i, sizeof bytes);
      const Halves8 low = interleaveLow(bytes), high = interleaveHigh(bytes);
      out[0] = widenLow(low), out[1] = widenHigh(low);
      out[2] = widenLow(high), out[3] = widenHigh(high);
    }
  }
  std::uint32_t one(int i) const { return static_cast<std::uint32_t>(plane[i]) << kAlphaShift; }
};

// One vector of pixels at p given the alphas `after` (A bits only), colours kept. `change`
// gains (zeros after) - (zeros before) in the lanes that `counted` marks, the zeros after only
// where the alphas vary.
template <class Alphas>
[[gnu::always_inline]] inline Pixels4 blendVector(const std::uint8_t* p, const Pixels4& after,
                                                  const Lanes4& counted, Lanes4& change) {
  const Pixels4 before = loadPixels(p);
  change += transparentLanes(before) & counted;
  if constexpr (Alphas::kCountEach) change -= (reinterpret_cast<Lanes4>(after) == 0) & counted;
  return (before & ~kAlphaBits) | after;
}

// Lanes 0..15 are 0 and 16..31 are -1: four lanes read from lane 16 - k + j are -1 from
// span lane k on.
constexpr std::int32_t kFromLane[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                        0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

template <int K, class Alphas>
[[gnu::always_inline]] inline void blendBlock(std::uint8_t* p, int i, const Alphas& alphas,
                                              Lanes4& change) {
  Pixels4 after[K];
  alphas.template at<K>(i, after);
  for (int g = 0; g < K; ++g) {
    std::uint8_t* q = p + 4 * (i + kLanes * g);
    storePixels(q, blendVector<Alphas>(q, after[g], Lanes4{} - 1, change));
  }
}

// A span of n >= 4 pixels: blocks of four vectors, then single vectors, ending on its last
// vector instead of a scalar tail. That one may overlap the vector before it: it is loaded
// before the others are stored (a load that partly overlaps a recent store waits for it),
// stored last (the same bytes where they overlap) and counts only the pixels that the others
// do not.
template <class Alphas>
void blendVectors(std::uint8_t* p, int n, const Alphas& alphas, Lanes4& change) {
  const int last = n - kLanes;
  Lanes4 counted;
  std::memcpy(&counted, kFromLane + 16 - ((last + 3) / 4 * 4 - last), sizeof counted);
  Pixels4 after[1];
  alphas.template at<1>(last, after);
  const Pixels4 tail = blendVector<Alphas>(p + 4 * last, after[0], counted, change);
  int i = 0;
  for (; i + 4 * kLanes <= last; i += 4 * kLanes) blendBlock<4>(p, i, alphas, change);
  for (; i < last; i += kLanes) blendBlock<1>(p, i, alphas, change);
  storePixels(p + 4 * last, tail);
}

// Gives the n pixels at p the alphas of `alphas`, colours kept; `change` gains the change of
// the count of transparent pixels.
template <class Alphas>
void blendSpan(std::uint8_t* p, int n, const Alphas& alphas, Lanes4& change) {
  if constexpr (!Alphas::kCountEach) change[0] += alphas.bits[0] == 0 ? n : 0;
  if (n >= kLanes) return blendVectors(p, n, alphas, change);
  for (int i = 0; i < n; ++i) {
    const std::uint32_t before = load(p + 4 * i), after = alphas.one(i);
    change[0] -= isTransparent(before);
    if constexpr (Alphas::kCountEach) change[0] += after == 0;
    store(p + 4 * i, (before & ~kAlphaBits) | after);
  }
}

long countZeroSpan(const std::uint8_t* p, std::size_t n) {
  Lanes4 zeros = {};  // a lane holds up to 2^31 counts: 8 G pixels
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Pixels4 v;
    std::memcpy(&v, p + 4 * i, sizeof v);
    zeros -= transparentLanes(v);
  }
  long count = sumLanes(zeros);
  for (; i < n; ++i) count += isTransparent(load(p + 4 * i));
  return count;
}

// Asks for the cache lines of [p, p + bytes) with `lines` requests at 64-byte steps from p,
// capped at the last byte: enough for any span of up to 64 x (lines - 1) bytes. A shorter span
// asks for its last line again instead of ending early, so that every row takes the same
// number of turns and the loop's branch stays predicted.
template <int kForWrite>
void prefetchSpan(const std::uint8_t* p, std::size_t bytes, int lines) {
  const auto start = reinterpret_cast<std::uintptr_t>(p), last = start + bytes - 1;
  for (int k = 0; k < lines; ++k)
    __builtin_prefetch(
        reinterpret_cast<const void*>(std::min(start + 64 * static_cast<std::uintptr_t>(k), last)),
        kForWrite);
}

std::uint8_t blendAlpha(float factor, int target, int current) {
  const float v = factor * static_cast<float>(target - current) + static_cast<float>(current);
  // Clamped instead of wrapping to the low 8 bits: a strong brush must not flip 260 to 4.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

void PixelRect::add(const PixelRect& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  x1 = std::max(x1, other.x1);
  y0 = std::min(y0, other.y0);
  y1 = std::max(y1, other.y1);
}

MaskRaster::MaskRaster(std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& clear,
                       const std::vector<std::uint8_t>& lock)
    : pixels_(pixels), clear_(clear), lock_(lock) {}

void MaskRaster::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (pixels_.size() != static_cast<std::size_t>(pixelCount()) * 4) {
    eng::logError("MaskRaster: a buffer of " + std::to_string(pixels_.size()) + " bytes is not " +
                  std::to_string(width) + " x " + std::to_string(height) +
                  " pixels; nothing is painted");
    width_ = height_ = 0;
  }
  reportedNoImage_ = false;
  clearAlphaPlane_.assign(clear_.size() / 4, 0);
  for (std::size_t i = 0; i < clearAlphaPlane_.size(); ++i) clearAlphaPlane_[i] = clear_[4 * i + 3];
  wholeBufferChanged();
}

void MaskRaster::wholeBufferChanged() {
  transparent_ = countTransparent(pixels_);
  markAll();
}

void MaskRaster::markAll() {
  dirty_ = {0, 0, width_, height_};
}

PixelRect MaskRaster::takeDirty() {
  PixelRect r = dirty_;
  dirty_ = {};
  return r;
}

long MaskRaster::countTransparent(const std::vector<std::uint8_t>& buffer) {
  return countZeroSpan(buffer.data(), buffer.size() / 4);
}

float MaskRaster::coverage() const {
  if (pixelCount() == 0) return 0.0f;  // nothing either way
  const long signedCount = transparent_ - (pixelCount() - transparent_);
  return static_cast<float>(signedCount) / static_cast<float>(pixels_.size()) * 100.0f * 4.0f;
}

// The span table comes from running the scan itself once, so that it keeps exactly the
// offsets the scan keeps, whatever the four numbers are. Each scan row keeps one run of
// columns: the disc test and the row's column range are both intervals.
void MaskRaster::ensureSpans(const RoundBrush& brush) {
  if (brush == spanBrush_) return;
  spanBrush_ = brush;
  spans_.clear();
  if (brush.x1 == 0) return;
  int row = 0;
  bool open = false;
  for (int n = 0; n < brush.x4; ++n) {
    const int q = n / brush.x1;
    const int dy = q - brush.radius;
    const int dx = n % brush.x1 - brush.radius;
    if (dx * dx + dy * dy > brush.squared) continue;
    if (open && q == row) {
      spans_.back().dxMax = dx;
    } else {
      spans_.push_back({dy, dx, dx});
      row = q;
      open = true;
    }
  }
  clipped_.resize(spans_.size());
  widest_ = 0;
  for (const Span& s : spans_) widest_ = std::max(widest_, s.dxMax - s.dxMin + 1);
}

// Clips the disc's rows at (x, y) into clipped_, marks their bounding rectangle changed and
// asks for their cache lines up front, the pixels' and those of `clear` or the alpha plane
// where asked: the rows of a stamp lie a texture row apart, and a read-modify-write would
// otherwise wait for each row's first line in turn. (Asking for them in a second pass over
// clipped_ loses most of the gain on a large texture.)
int MaskRaster::clipSpans(int x, int y, bool readClear, bool readAlphaPlane) {
  const int width = width_, height = height_;
  const int lines = (4 * widest_ + 63) / 64 + 1, planeLines = (widest_ + 63) / 64 + 1;
  Clipped* out = clipped_.data();
  PixelRect box{width, height, 0, 0};
  for (const Span& s : spans_) {
    const int py = y + s.dy;
    if (py < 0 || py >= height) continue;
    const int xa = std::max(x + s.dxMin, 0);
    const int xb = std::min(x + s.dxMax + 1, width);
    if (xa >= xb) continue;
    const std::size_t first = static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(xa);
    const auto n = static_cast<std::size_t>(xb - xa);
    prefetchSpan<1>(pixels_.data() + 4 * first, 4 * n, lines);
    if (readClear) prefetchSpan<0>(clear_.data() + 4 * first, 4 * n, lines);
    if (readAlphaPlane) prefetchSpan<0>(clearAlphaPlane_.data() + first, n, planeLines);
    *out++ = {first, xb - xa};
    box = {std::min(box.x0, xa), std::min(box.y0, py), std::max(box.x1, xb), py + 1};
  }
  dirty_.add(box);
  return static_cast<int>(out - clipped_.data());
}

void MaskRaster::stampRound(int x, int y, const RoundBrush& brush, std::uint8_t paintAlpha) {
  const bool reveal = paintAlpha == 255;
  if (reveal && !hasImage("a reveal")) return;
  ensureSpans(brush);
  const FixedAlpha fixed{Pixels4{} + (static_cast<std::uint32_t>(paintAlpha) << kAlphaShift)};
  const int count = clipSpans(x, y, false, reveal);
  Lanes4 change = {};
  for (const Clipped& c : std::span(clipped_.data(), static_cast<std::size_t>(count))) {
    std::uint8_t* row = pixels_.data() + 4 * c.first;
    if (reveal)
      blendSpan(row, c.n, PlaneAlpha{clearAlphaPlane_.data() + c.first}, change);
    else
      blendSpan(row, c.n, fixed, change);
  }
  transparent_ += sumLanes(change);
}

void MaskRaster::eraseWithImage(int x, int y, const RoundBrush& brush) {
  if (!hasImage("erasing with the image")) return;
  ensureSpans(brush);
  const int count = clipSpans(x, y, true, false);
  for (const Clipped& c : std::span(clipped_.data(), static_cast<std::size_t>(count))) {
    const auto n = static_cast<std::size_t>(c.n);
    const std::size_t at = 4 * c.first;
    transparent_ += countZeroSpan(clear_.data() + at, n) - countZeroSpan(pixels_.data() + at, n);
    std::memcpy(pixels_.data() + at, clear_.data() + at, n * 4);
  }
}

std::uint8_t MaskRaster::targetAlpha(std::size_t pixel, std::uint8_t paintAlpha) const {
  return paintAlpha == 255 ? clearAlphaPlane_[pixel / 4] : paintAlpha;
}

void MaskRaster::stampCustom(int px, int py, const CustomBrushView& brush, float strength,
                             bool useLockArea, std::uint8_t paintAlpha) {
  int x = px - brush.halfWidth;
  int y = py - brush.halfWidth;  // half the width vertically too, as the stamp always did
  if (x < 0)
    x = 0;
  else if (x + brush.width >= width_)
    x = brush.widthMinus;
  if (y < 1)
    y = 1;
  else if (y + brush.height >= height_)
    y = brush.heightMinus;
  // A brush wider or taller than the canvas ends up partly outside: cut it at the edges.
  const int c0 = std::max(0, -x), c1 = std::min(brush.width, width_ - x);
  const int r0 = std::max(0, -y), r1 = std::min(brush.height, height_ - y);
  if (c0 >= c1 || r0 >= r1) return;
  if (paintAlpha == 255 && !hasImage("a reveal")) return;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const int b =
          brush.bytes[(static_cast<std::size_t>(r) * static_cast<std::size_t>(brush.width) +
                       static_cast<std::size_t>(c)) *
                          4 +
                      3];
      if (b == 0) continue;
      const std::size_t k = (static_cast<std::size_t>(y + r) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x + c)) *
                            4;
      if (useLockArea && (k >= lock_.size() || lock_[k] != 1)) continue;
      const float f = (strength * static_cast<float>(b)) * 0.01f;
      const std::uint8_t before = pixels_[k + 3];
      const std::uint8_t after = blendAlpha(f, targetAlpha(k, paintAlpha), before);
      transparent_ += (after == 0) - (before == 0);
      pixels_[k + 3] = after;
    }
  }
  dirty_.add({x + c0, y + r0, x + c1, y + r1});
}

bool MaskRaster::drawPoint(std::size_t byteIndex, eng::Color32 color) {
  if (byteIndex % 4 != 0 || byteIndex / 4 >= static_cast<std::size_t>(pixelCount())) return false;
  transparent_ += (color.a == 0) - (pixels_[byteIndex + 3] == 0);
  pixels_[byteIndex] = color.r;
  pixels_[byteIndex + 1] = color.g;
  pixels_[byteIndex + 2] = color.b;
  pixels_[byteIndex + 3] = color.a;
  const auto pixel = static_cast<long>(byteIndex / 4);
  const int px = static_cast<int>(pixel % width_), py = static_cast<int>(pixel / width_);
  dirty_.add({px, py, px + 1, py + 1});
  return true;
}

bool MaskRaster::hasImage(const char* what) {
  const auto bytes = static_cast<std::size_t>(pixelCount()) * 4;
  if (clear_.size() == bytes && clearAlphaPlane_.size() * 4 == bytes) return true;
  if (!reportedNoImage_)
    eng::logError(std::string("MaskRaster: ") + what +
                  " needs a clearing image of the canvas's size; skipped");
  reportedNoImage_ = true;
  return false;
}

void MaskRaster::fill(eng::Color32 color) {
  for (std::size_t k = 0; k < pixels_.size(); k += 4) {
    pixels_[k] = color.r;
    pixels_[k + 1] = color.g;
    pixels_[k + 2] = color.b;
    pixels_[k + 3] = color.a;
  }
  transparent_ = color.a == 0 ? pixelCount() : 0;
  markAll();
}

void MaskRaster::restoreImage() {
  if (!hasImage("restoring the image")) return;
  std::memcpy(pixels_.data(), clear_.data(), pixels_.size());
  wholeBufferChanged();
}

void MaskRaster::clearAlpha() {
  for (std::size_t k = 3; k < pixels_.size(); k += 4) pixels_[k] = 0;
  transparent_ = pixelCount();
  markAll();
}

}  // namespace salon
