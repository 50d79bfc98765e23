#pragma once
// The pixel core of the paint-mask canvas: round and custom brush stamps, lines of stamps,
// clearing, the running count of transparent pixels and the rectangle changed since the last
// upload. It paints buffers that its owner holds (4 bytes R, G, B, A per pixel, row 0 first)
// and never allocates while painting; only a new brush radius rebuilds the span table.
//
// Every write that turns an alpha to or from 0 adjusts the count, so coverage() is O(1) and
// always equals a full count of the buffer at that moment.
//
// Sections: PixelRect, brushes, MaskRaster, walkLine / snapToGrid.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace salon {

/// A half-open pixel rectangle [x0, x1) x [y0, y1); empty when it covers no pixel.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x0 >= x1 || y0 >= y1; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  /// Grows to cover `other` too.
  void add(const PixelRect& other);
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The four numbers the round stamp scans with: offsets n in 0..x4-1, dy = n / x1 - radius,
/// dx = n % x1 - radius, kept when dx^2 + dy^2 <= squared. Normally x1 = 2r, squared = r^2,
/// x4 = 4r^2, but the canvas keeps them as separate fields and the scan honours them as given.
struct RoundBrush {
  int radius = 0, x1 = 0, squared = 0, x4 = 0;

  static RoundBrush ofRadius(int r) { return {r, 2 * r, r * r, 4 * r * r}; }
  friend bool operator==(const RoundBrush&, const RoundBrush&) = default;
};

/// A brush image as the custom stamp reads it. `bytes` is RGBA in the buffer layout with the
/// brush's own width; widthMinus / heightMinus are the canvas size minus the brush size as the
/// owner last computed them (they place a stamp near the far edges).
struct CustomBrushView {
  const std::uint8_t* bytes = nullptr;
  int width = 0, height = 0, halfWidth = 0;
  int widthMinus = 0, heightMinus = 0;
};

class MaskRaster {
 public:
  /// The raster paints `pixels` and reads the clearing image from `clear` and the lock mask
  /// from `lock`. It holds the vectors themselves, so the owner may reallocate them, and must
  /// then call reset().
  MaskRaster(std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& clear,
             const std::vector<std::uint8_t>& lock);

  /// Takes a new size after the owner (re)allocated the buffers or changed `clear`; recounts
  /// and marks the whole buffer changed. A `pixels` of another size than width x height x 4
  /// is logged and the raster then paints nothing (a 0 x 0 canvas).
  void reset(int width, int height);
  /// After the owner rewrote `pixels` wholesale: recounts and marks everything changed.
  void wholeBufferChanged();

  int width() const { return width_; }
  int height() const { return height_; }

  /// Round stamp centred on (x, y): every kept offset inside the texture gets the target alpha
  /// (the clearing image's alpha when paintAlpha is 255, else paintAlpha). R, G, B stay.
  /// A reveal needs `clear` to hold a full image; without one it is logged (once until the next
  /// reset) and skipped, as are erasing with the image and restoring it.
  void stampRound(int x, int y, const RoundBrush& brush, std::uint8_t paintAlpha);
  /// Custom stamp: the brush image moved inside the texture (never onto row 0) blends each
  /// pixel's alpha toward the target by strength x brush alpha x 0.01, clamped to 0..255.
  /// A brush larger than the texture is cut at the buffer's edges.
  void stampCustom(int px, int py, const CustomBrushView& brush, float strength, bool useLockArea,
                   std::uint8_t paintAlpha);
  /// The round stamp's disc restored from the clearing image, all four bytes.
  void eraseWithImage(int x, int y, const RoundBrush& brush);
  /// Writes `color` into the pixel whose R byte is at `byteIndex`. Returns false (and writes
  /// nothing) when that is not the start of a pixel of the buffer.
  bool drawPoint(std::size_t byteIndex, eng::Color32 color);

  /// Every pixel set to `color`.
  void fill(eng::Color32 color);
  /// `pixels` = `clear`.
  void restoreImage();
  /// Every alpha 0, colours kept.
  void clearAlpha();

  long pixelCount() const { return static_cast<long>(width_) * height_; }
  long transparentCount() const { return transparent_; }
  /// (transparent - others) / (4 x pixels) x 100 x 4, in single precision in that order; 0
  /// for a canvas without pixels.
  float coverage() const;
  /// The plain count, for checks and for recounts; vectorised.
  static long countTransparent(const std::vector<std::uint8_t>& buffer);

  /// The rectangle changed since the last take, then forgets it.
  PixelRect takeDirty();
  const PixelRect& dirty() const { return dirty_; }

 private:
  struct Span {
    int dy, dxMin, dxMax;  // inclusive
  };
  struct Clipped {
    std::size_t first;  // the span's first pixel
    int n;              // pixels
  };
  void ensureSpans(const RoundBrush& brush);
  int clipSpans(int x, int y, bool readClear, bool readAlphaPlane);
  std::uint8_t targetAlpha(std::size_t pixel, std::uint8_t paintAlpha) const;
  void markAll();
  bool hasImage(const char* what);

  std::vector<std::uint8_t>& pixels_;
  const std::vector<std::uint8_t>& clear_;
  const std::vector<std::uint8_t>& lock_;
  int width_ = 0, height_ = 0;
  bool reportedNoImage_ = false;
  long transparent_ = 0;
  PixelRect dirty_;
  RoundBrush spanBrush_{-1, -1, -1, -1};
  std::vector<Span> spans_;
  int widest_ = 0;  // pixels of the longest span
  std::vector<Clipped> clipped_;
  // The clearing image's alphas, one byte per pixel: a reveal reads a quarter of the bytes.
  std::vector<std::uint8_t> clearAlphaPlane_;  // scratch of clipSpans, sized with spans_
};

/// The four-connected walk from (x0, y0) to (x1, y1), one axis step per cell, calling
/// stamp(x, y) on every (spacing + 1)-th cell, the first on cell number `spacing` (the start
/// cell is 0). Visits |x1 - x0| + |y1 - y0| + 1 cells.
template <class Stamp>
void walkLine(int x0, int y0, int x1, int y1, int spacing, Stamp&& stamp) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  int x = x0, y = y0;
  int counter = 0;
  for (;;) {
    if (++counter > spacing) {
      stamp(x, y);
      counter = 0;
    }
    if (x == x1 && y == y1) return;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    } else if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

/// The nearest grid line toward zero; a grid size of 0 gives 0.
inline int snapToGrid(int value, int gridSize) {
  return gridSize == 0 ? 0 : value / gridSize * gridSize;
}

}  // namespace salon
