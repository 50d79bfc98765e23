/*
 * Paints, erases and measures a four-bytes-per-pixel canvas, with alpha as the fourth byte. The
 * stamp methods work in place on the shared pixels buffer and take restored values from clear; the
 * custom brush can also be limited by lock. The line walker touches no buffer and hands positions
 * to a callable, so any stamp can be drawn along a stroke.
 */
#pragma once
// The canvas's pixel operations written the plain way, one offset and one pixel at a time, as
// the fast core must behave. Two deliberate differences from a naive transcription, both mends
// the fast core also makes: the custom blend clamps to 0..255, and a custom brush that does not
// fit the canvas is cut at the buffer's edges.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/color.h"
#include "game/canvas/mask_raster.h"

using namespace salon;

namespace salon::test {

struct ReferenceMask {
  int width = 0, height = 0;
  // Row-major, and all read at the same byte offsets: clear must cover pixels, and lock must too
  // when a brush uses the lock area.
  std::vector<std::uint8_t> pixels, clear, lock;

  // 255 means "restore": the byte comes from clear at offset k. Other values are written as they
  // are.
  std::uint8_t target(int k, std::uint8_t paintAlpha) const {
    return paintAlpha == 255 ? clear[static_cast<std::size_t>(k)] : paintAlpha;
  }

  void drawCircle(int x, int y, const RoundBrush& b, std::uint8_t paintAlpha) {
    for (int n = 0; n < b.x4; n++) {
      const int dy = n / b.x1 - b.radius;
      const int dx = n % b.x1 - b.radius;
      if (dx * dx + dy * dy > b.squared) continue;
      const int px = x + dx, py = y + dy;
      // Without the column checks, px = -1 on row 5 would land on the last pixel of row 4.
      if (px < 0) continue;
      if (py < 0) continue;
      if (px >= width) continue;
      if (py >= height) continue;
      const int k = (px + py * width) * 4 + 3;
      pixels[static_cast<std::size_t>(k)] = target(k, paintAlpha);
    }
  }

  void eraseWithImage(int x, int y, const RoundBrush& b) {
    for (int n = 0; n < b.x4; n++) {
      const int dy = n / b.x1 - b.radius;
      const int dx = n % b.x1 - b.radius;
      if (dx * dx + dy * dy > b.squared) continue;
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const int k = (px + py * width) * 4;
      for (int i = 0; i < 4; i++)
        pixels[static_cast<std::size_t>(k + i)] = clear[static_cast<std::size_t>(k + i)];
    }
  }

  void drawCustomBrush(int px, int py, const CustomBrushView& brush, float strength,
                       bool useLockArea, std::uint8_t paintAlpha) {
    int x = px - brush.halfWidth;
    int y = py - brush.halfWidth;
    if (x < 0)
      x = 0;
    else if (x + brush.width >= width)
      x = brush.widthMinus;
    // The top limit is row 1, while the left limit is column 0.
    if (y < 1)
      y = 1;
    else if (y + brush.height >= height)
      y = brush.heightMinus;
    for (int r = 0; r < brush.height; r++) {
      for (int c = 0; c < brush.width; c++) {
        if (x + c < 0 || x + c >= width || y + r < 0 || y + r >= height) continue;
        const int b = brush.bytes[(c + r * brush.width) * 4 + 3];
        if (b == 0) continue;
        const int k = ((x + c) + (y + r) * width) * 4;
        if (useLockArea && lock[static_cast<std::size_t>(k)] != 1) continue;
        // The factor may exceed 1, hence the clamp below. With strength 1, a = 200 and t = 0, b =
        // 50 gives 0.5 and alpha 100; b = 200 gives 2 and -200, stored as 0.
        const float f = (strength * static_cast<float>(b)) * 0.01f;
        const int a = pixels[static_cast<std::size_t>(k + 3)];
        const int t = target(k + 3, paintAlpha);
        const float v = f * static_cast<float>(t - a) + static_cast<float>(a);
        const int n = v <= 0.0f ? 0 : (v >= 255.0f ? 255 : static_cast<int>(v));
        pixels[static_cast<std::size_t>(k + 3)] = static_cast<std::uint8_t>(n);
      }
    }
  }

  template <class Stamp>
  static void drawLine(int startX, int startY, int endX, int endY, int spacing, Stamp stamp) {
    const int dx = std::abs(endX - startX), dy = std::abs(endY - startY);
    const int sx = startX < endX ? 1 : -1, sy = startY < endY ? 1 : -1;
    int err = dx - dy;
    int x = startX, y = startY;
    int counter = 0;
    while (true) {
      counter++;
      // Stamps fall on every (spacing + 1)th point, so the ends may be missed: (0,0) to (5,0) with
      // spacing 2 stamps at x = 2 and 5.
      if (counter > spacing) {
        stamp(x, y);
        counter = 0;
      }
      if (x == endX && y == endY) break;
      const int e2 = 2 * err;
      // One axis moves per pass, so diagonals become staircases of dx + dy + 1 points.
      if (e2 > -dy) {
        err -= dy;
        x += sx;
      } else if (e2 < dx) {
        err += dx;
        y += sy;
      }
    }
  }

  void fill(eng::Color32 c) {
    for (std::size_t k = 0; k < pixels.size(); k += 4) {
      pixels[k] = c.r;
      pixels[k + 1] = c.g;
      pixels[k + 2] = c.b;
      pixels[k + 3] = c.a;
    }
  }

  void clearAlpha() {
    for (std::size_t k = 3; k < pixels.size(); k += 4) pixels[k] = 0;
  }

  float coverage() const {
    int count = 0;
    // Opaque pixels subtract, so the result runs from -100 to 100: 75 transparent of 100 pixels
    // gives 50 / 400 * 100 * 4 = 50.
    for (std::size_t k = 3; k < pixels.size(); k += 4) count += pixels[k] == 0 ? 1 : -1;
    return static_cast<float>(count) / static_cast<float>(pixels.size()) * 100.0f * 4.0f;
  }
};

}  // namespace salon::test
