#include "game/canvas/mask_raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
typedef std::uint64_t Wide2 __attribute__((vector_size(16)));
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

// Sets the alpha of n pixels to `alphaWord` (alpha bits only); returns how many were 0 before.
int setAlphaSpan(std::uint8_t* p, int n, std::uint32_t alphaWord) {
  Lanes4 zeros = {};
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Pixels4 v;
    std::memcpy(&v, p + 4 * i, sizeof v);
    zeros -= transparentLanes(v);
    v = (v & ~kAlphaBits) | alphaWord;
    std::memcpy(p + 4 * i, &v, sizeof v);
  }
  int count = sumLanes(zeros);
  for (; i < n; ++i) {
    const std::uint32_t v = load(p + 4 * i);
    count += isTransparent(v);
    store(p + 4 * i, (v & ~kAlphaBits) | alphaWord);
  }
  return count;
}

// Plane bytes k = 0..7 as the A bytes of pixels 0..7, zero elsewhere: two interleaves with zero
// put byte k at byte 4k + 3, the A byte in memory order on either endianness (punpcklbw /
// punpck[lh]wd on SSE2, zip1 / zip2 on NEON). The first interleave holds all eight; the
// second gives pixels 0..3 (widenLow) or 4..7 (widenHigh).
Halves8 interleaveLow(const Bytes16& plane) {
  return reinterpret_cast<Halves8>(__builtin_shufflevector(Bytes16{}, plane, 0, 16, 1, 17, 2, 18, 3,
                                                           19, 4, 20, 5, 21, 6, 22, 7, 23));
}

Pixels4 widenLow(const Halves8& h) {
  return reinterpret_cast<Pixels4>(__builtin_shufflevector(Halves8{}, h, 0, 8, 1, 9, 2, 10, 3, 11));
}

Pixels4 widenHigh(const Halves8& h) {
  return reinterpret_cast<Pixels4>(
      __builtin_shufflevector(Halves8{}, h, 4, 12, 5, 13, 6, 14, 7, 15));
}

// Plane loads from 32- and 64-bit reads: a short copy into a 16-byte vector goes through the
// stack and stalls on store forwarding.
Bytes16 loadPlane4(const std::uint8_t* src) {
  return reinterpret_cast<Bytes16>(Pixels4{load(src), 0, 0, 0});
}

Bytes16 loadPlane8(const std::uint8_t* src) {
  std::uint64_t w;
  std::memcpy(&w, src, sizeof w);
  return reinterpret_cast<Bytes16>(Wide2{w, 0});
}

// One vector of the reveal: alphas from `alphas` (A bytes only), colours kept. `delta` gains
// (zeros after) - (zeros before) in the lanes that `counted` marks.
void revealVector(std::uint8_t* p, const Pixels4& before, const Pixels4& alphas, Lanes4& delta,
                  const Lanes4& counted = Lanes4{} - 1) {
  const Lanes4 zerosAfter = reinterpret_cast<Lanes4>(alphas) == 0;
  delta += (transparentLanes(before) - zerosAfter) & counted;
  const Pixels4 v = (before & ~kAlphaBits) | alphas;
  std::memcpy(p, &v, sizeof v);
}

Pixels4 loadPixels(const std::uint8_t* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Copies n alphas from the plane `src` (one byte per pixel) into the pixels. The vector lanes
// add (zeros after) - (zeros before) to `delta`; the scalar part is returned.
int copyAlphaSpan(std::uint8_t* p, const std::uint8_t* src, int n, Lanes4& delta) {
  if (n < kLanes) {
    int d = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t v = load(p + 4 * i);
      d += (src[i] == 0) - isTransparent(v);
      store(p + 4 * i, (v & ~kAlphaBits) | (static_cast<std::uint32_t>(src[i]) << kAlphaShift));
    }
    return d;
  }
  // The span ends on its last four pixels instead of a scalar tail. They are read before the
  // loop writes, so no load waits on an overlapping store, and the lanes the loop already
  // did are left out of the count.
  const int last = n - kLanes;
  const Pixels4 tail = loadPixels(p + 4 * last);
  const Pixels4 tailAlphas = widenLow(interleaveLow(loadPlane4(src + last)));
  int i = 0;
  for (; i + 2 * kLanes < n; i += 2 * kLanes) {
    const Halves8 plane = interleaveLow(loadPlane8(src + i));
    const Pixels4 a = loadPixels(p + 4 * i), b = loadPixels(p + 4 * i + 16);
    revealVector(p + 4 * i, a, widenLow(plane), delta);
    revealVector(p + 4 * i + 16, b, widenHigh(plane), delta);
  }
  if (i + kLanes < n) {
    revealVector(p + 4 * i, loadPixels(p + 4 * i), widenLow(interleaveLow(loadPlane4(src + i))),
                 delta);
    i += kLanes;
  }
  revealVector(p + 4 * last, tail, tailAlphas, delta, Lanes4{0, 1, 2, 3} >= (i - last));
  return 0;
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

// Asks for every cache line of [p, p + bytes), partial lines at either end included.
template <int kForWrite>
void prefetchLines(const std::uint8_t* p, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  for (std::uintptr_t a = start & ~(kLine - 1); a < start + bytes; a += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(a), kForWrite);
}

std::uint8_t blendAlpha(float factor, int target, int current) {
  const float v = factor * static_cast<float>(target - current) + static_cast<float>(current);
  // Clamped instead of wrapping to the low 8 bits: a strong brush must not flip 260 to 4.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

void PixelRect::addSpan(int xa, int xb, int y) {
  if (empty()) {
    *this = {xa, y, xb, y + 1};
    return;
  }
  x0 = std::min(x0, xa);
  x1 = std::max(x1, xb);
  y0 = std::min(y0, y);
  y1 = std::max(y1, y + 1);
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
}

// Clips the disc's rows at (x, y) into clipped_ and asks for their cache lines up front: the
// rows of a stamp lie a texture row apart, and a read-modify-write would otherwise wait for
// each row's first line in turn.
int MaskRaster::clipSpans(int x, int y, bool readClear, bool readAlphaPlane) {
  int count = 0;
  for (const Span& s : spans_) {
    const int py = y + s.dy;
    if (py < 0 || py >= height_) continue;
    const int xa = std::max(x + s.dxMin, 0);
    const int xb = std::min(x + s.dxMax + 1, width_);
    if (xa >= xb) continue;
    const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(xa)) *
                           4;
    const std::size_t bytes = static_cast<std::size_t>(xb - xa) * 4;
    prefetchLines<1>(pixels_.data() + at, bytes);
    if (readClear) prefetchLines<0>(clear_.data() + at, bytes);
    if (readAlphaPlane) prefetchLines<0>(clearAlphaPlane_.data() + at / 4, bytes / 4);
    clipped_[static_cast<std::size_t>(count++)] = {at, xa, xb, py};
  }
  return count;
}

void MaskRaster::stampRound(int x, int y, const RoundBrush& brush, std::uint8_t paintAlpha) {
  const bool reveal = paintAlpha == 255;
  if (reveal && !hasImage("a reveal")) return;
  ensureSpans(brush);
  const std::uint32_t alphaWord = static_cast<std::uint32_t>(paintAlpha) << kAlphaShift;
  const int count = clipSpans(x, y, false, reveal);
  Lanes4 revealDelta = {};
  for (int i = 0; i < count; ++i) {
    const Clipped& c = clipped_[static_cast<std::size_t>(i)];
    const int n = c.xb - c.xa;
    if (reveal) {
      transparent_ +=
          copyAlphaSpan(pixels_.data() + c.at, clearAlphaPlane_.data() + c.at / 4, n, revealDelta);
    } else {
      const int zerosBefore = setAlphaSpan(pixels_.data() + c.at, n, alphaWord);
      transparent_ += paintAlpha == 0 ? n - zerosBefore : -zerosBefore;
    }
    dirty_.addSpan(c.xa, c.xb, c.py);
  }
  transparent_ += sumLanes(revealDelta);
}

void MaskRaster::eraseWithImage(int x, int y, const RoundBrush& brush) {
  if (!hasImage("erasing with the image")) return;
  ensureSpans(brush);
  const int count = clipSpans(x, y, true, false);
  for (int i = 0; i < count; ++i) {
    const Clipped& c = clipped_[static_cast<std::size_t>(i)];
    const auto n = static_cast<std::size_t>(c.xb - c.xa);
    transparent_ +=
        countZeroSpan(clear_.data() + c.at, n) - countZeroSpan(pixels_.data() + c.at, n);
    std::memcpy(pixels_.data() + c.at, clear_.data() + c.at, n * 4);
    dirty_.addSpan(c.xa, c.xb, c.py);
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
    dirty_.addSpan(x + c0, x + c1, y + r);
  }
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
  dirty_.addSpan(px, px + 1, py);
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
