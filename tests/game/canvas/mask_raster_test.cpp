// The pixel core against hand-worked cases and against the plain reference model.

#include "game/canvas/mask_raster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/canvas/reference_mask.h"

using namespace salon;

namespace salon {
namespace {

using Cell = std::pair<int, int>;

// A canvas of w x h whose pixels have distinct colours and alpha `alpha`, with a clearing
// image whose alpha pattern is given by `clearAlpha(x, y)`.
struct Canvas {
  // The raster works on these three vectors in place, and they are declared before it because
  // members are built in declaration order. A direct write to the pixels has to be followed by
  // reset or wholeBufferChanged, or the raster's transparent count goes stale.
  std::vector<std::uint8_t> pixels, clear, lock;
  MaskRaster raster{pixels, clear, lock};

  template <class ClearAlpha>
  Canvas(int w, int h, std::uint8_t alpha, ClearAlpha clearAlpha) {
    resize(w, h, alpha, clearAlpha);
  }
  Canvas(int w, int h, std::uint8_t alpha = 255)
      : Canvas(w, h, alpha, [](int, int) -> std::uint8_t { return 255; }) {}

  template <class ClearAlpha>
  void resize(int w, int h, std::uint8_t alpha, ClearAlpha clearAlpha) {
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    clear.assign(pixels.size(), 0);
    lock.assign(pixels.size(), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t k = (static_cast<std::size_t>(y) * w + x) * 4;
        // Red holds the column, green the row and blue x ^ y, so a byte that lands on the wrong
        // pixel shows: pixel (10, 8) has red 10. Canvas and clearing image start with the same
        // colours and differ in alpha alone.
        pixels[k] = clear[k] = static_cast<std::uint8_t>(x);
        pixels[k + 1] = clear[k + 1] = static_cast<std::uint8_t>(y);
        pixels[k + 2] = clear[k + 2] = static_cast<std::uint8_t>(x ^ y);
        pixels[k + 3] = alpha;
        clear[k + 3] = clearAlpha(x, y);
      }
    // The buffers must have their final size and bytes here: reset checks the size against w x h,
    // counts the transparent pixels and marks the whole canvas dirty. Tests that look at the dirty
    // rectangle therefore call takeDirty first.
    raster.reset(w, h);
  }

  // The row stride comes from the raster, whose width is 0 after a rejected reset, so the index is
  // right only while the last reset was accepted.
  std::uint8_t alpha(int x, int y) const {
    return pixels[(static_cast<std::size_t>(y) * raster.width() + x) * 4 + 3];
  }
  std::set<Cell> cellsWithAlpha(std::uint8_t a) const {
    std::set<Cell> out;
    for (int y = 0; y < raster.height(); ++y)
      for (int x = 0; x < raster.width(); ++x)
        if (alpha(x, y) == a) out.insert({x, y});
    return out;
  }
};

// The reference gets its own copies of the buffers, so it has to be taken before the operation
// under test and refreshed when a test edits the lock mask or resizes the canvas.
test::ReferenceMask referenceOf(const Canvas& c) {
  return {c.raster.width(), c.raster.height(), c.pixels, c.clear, c.lock};
}

std::vector<Cell> walk(int x0, int y0, int x1, int y1, int spacing) {
  std::vector<Cell> cells;
  walkLine(x0, y0, x1, y1, spacing, [&](int x, int y) { cells.push_back({x, y}); });
  return cells;
}

// Offsets run from -r to r - 1 and are kept where dx * dx + dy * dy <= r * r. For r = 1 that
// leaves (0, -1), (-1, 0) and (0, 0); (-1, -1) has the sum 2 and drops out.
TEST(RoundStamp, RadiusOneChangesTheThreePixelsOfItsScan) {
  Canvas c(20, 20);
  c.raster.stampRound(10, 10, RoundBrush::ofRadius(1), 0);
  EXPECT_EQ(c.cellsWithAlpha(0), (std::set<Cell>{{10, 9}, {9, 10}, {10, 10}}));
  EXPECT_EQ(c.raster.transparentCount(), 3);
}

TEST(RoundStamp, EdgesCutTheDiscAndAStampOutsideChangesNothing) {
  const RoundBrush brush = RoundBrush::ofRadius(24);
  // The centres sit on both sides of the reach of radius 24. From x = -23 the largest offset, 23,
  // still touches column 0, while from x = -24 the stamp ends at column -1 and must leave the
  // canvas alone.
  const std::vector<Cell> centres = {{0, 0},   {63, 47},  {-23, 10}, {10, -24},
                                     {-24, 5}, {100, 10}, {-60, -60}};
  for (auto [x, y] : centres) {
    Canvas c(64, 48);
    test::ReferenceMask ref = referenceOf(c);
    c.raster.stampRound(x, y, brush, 0);
    ref.drawCircle(x, y, brush, 0);
    EXPECT_EQ(c.pixels, ref.pixels) << x << "," << y;
    EXPECT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.pixels));
  }
  Canvas c(64, 48);
  const auto before = c.pixels;
  c.raster.takeDirty();
  c.raster.stampRound(-25, 10, brush, 0);
  // The first row of this stamp would be 72 - 24 = 48, one past the last row of the canvas.
  // Besides leaving the bytes alone, such a stamp must not grow the dirty rectangle.
  c.raster.stampRound(10, 48 + 24, brush, 0);
  EXPECT_EQ(c.pixels, before);
  EXPECT_TRUE(c.raster.dirty().empty());
}

// The stamp works in vectors of 4 and blocks of 16 pixels and ends each row on an overlapping
// vector: rows of every length around those sizes, starting at every alignment and cut at each
// edge of an odd-sized canvas, must match the reference in bytes, count and dirty rectangle.
// The canvas and its image mix transparent and opaque pixels, so that a lane counted twice or
// not at all shows.
TEST(RoundStamp, EveryRowLengthAndAlignmentMatchesTheReference) {
  const int w = 53, h = 41;
  const std::vector<Cell> centres = {{26, 20}, {27, 21}, {0, 20},  {52, 20}, {26, 0},
                                     {26, 40}, {3, 2},   {50, 39}, {-5, 20}, {58, 20}};
  for (int r : {1, 2, 3, 5, 8, 9, 16, 17, 25})
    for (std::uint8_t a : {std::uint8_t{0}, std::uint8_t{77}, std::uint8_t{255}})
      for (auto [x, y] : centres) {
        Canvas c(w, h, 0,
                 [](int px, int py) -> std::uint8_t { return (px + 2 * py) % 3 ? 200 : 0; });
        // These alphas are written past the raster, so wholeBufferChanged has to recount them. The
        // takeDirty after it leaves the rectangle empty, so that what is compared below comes from
        // the stamp alone.
        for (std::size_t k = 3; k < c.pixels.size(); k += 4) c.pixels[k] = (k / 4) % 5 < 2 ? 0 : 90;
        c.raster.wholeBufferChanged();
        c.raster.takeDirty();
        test::ReferenceMask ref = referenceOf(c);
        const RoundBrush brush = RoundBrush::ofRadius(r);
        c.raster.stampRound(x, y, brush, a);
        ref.drawCircle(x, y, brush, a);
        // The expected rectangle bounds the pixels the disc covers, whether or not their bytes
        // change. With r = 5 at x = -5 the last column would be -1, so the rectangle stays empty
        // and the raster's must be empty too.
        PixelRect covered;
        for (int dy = -r; dy < r; ++dy)
          for (int dx = -r; dx < r; ++dx)
            if (dx * dx + dy * dy <= r * r && x + dx >= 0 && x + dx < w && y + dy >= 0 &&
                y + dy < h)
              covered.add({x + dx, y + dy, x + dx + 1, y + dy + 1});
        const auto where = ::testing::Message()
                           << "r " << r << " alpha " << int(a) << " at " << x << "," << y;
        ASSERT_EQ(c.pixels, ref.pixels) << where;
        ASSERT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.pixels)) << where;
        ASSERT_EQ(c.raster.dirty(), covered) << where;
      }
}

TEST(RoundStamp, CentredAtOriginOnlyTouchesNonNegativePixels) {
  Canvas c(32, 32);
  c.raster.stampRound(0, 0, RoundBrush::ofRadius(5), 0);
  const auto changed = c.cellsWithAlpha(0);
  EXPECT_FALSE(changed.empty());
  EXPECT_TRUE(changed.count({0, 0}));
  EXPECT_TRUE(changed.count({5, 0}) == 0) << "offsets stop at r - 1";
}

TEST(RoundStamp, RevealKeepsTheImagesOwnTransparentPixels) {
  // Left half of the image transparent; the canvas starts wholly transparent.
  Canvas c(16, 16, 0, [](int x, int) -> std::uint8_t { return x < 8 ? 0 : 200; });
  // Alpha 255 means reveal: the stamp takes the clearing image's alpha for a pixel instead of
  // storing 255. The disc spans columns 2 to 13 and so reaches both halves of the image.
  c.raster.stampRound(8, 8, RoundBrush::ofRadius(6), 255);
  EXPECT_EQ(c.alpha(4, 8), 0);
  EXPECT_EQ(c.alpha(10, 8), 200);
  EXPECT_EQ(c.pixels[(8 * 16 + 10) * 4], 10) << "colour kept";
  EXPECT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.pixels));
}

TEST(RoundStamp, KeepsColoursAndWritesConstantAlpha) {
  Canvas c(40, 40);
  const auto before = c.pixels;
  c.raster.stampRound(20, 20, RoundBrush::ofRadius(9), 77);
  for (std::size_t k = 0; k < c.pixels.size(); ++k)
    if (k % 4 != 3) {
      ASSERT_EQ(c.pixels[k], before[k]) << k;
    }
  EXPECT_EQ(c.alpha(20, 20), 77);
  EXPECT_EQ(c.alpha(0, 0), 255);
}

// A 3 x 1 brush: one opaque pixel in the middle.
struct SmallBrush {
  // Every pixel of the brush gets the same alpha and black colour. The view points into this
  // vector, so the bytes must outlive any use of the view.
  std::vector<std::uint8_t> bytes;
  CustomBrushView view;
  SmallBrush(int w, int h, int texW, int texH, std::uint8_t a = 255)
      : bytes(static_cast<std::size_t>(w) * h * 4, 0) {
    for (std::size_t k = 3; k < bytes.size(); k += 4) bytes[k] = a;
    // The half width is cut to an integer, so 3 gives 1 and 1 gives 0. The last two values are the
    // largest start column and row at which the brush still fits; they go negative for a brush
    // larger than the canvas.
    view = {bytes.data(), w, h, static_cast<int>(static_cast<float>(w) * 0.5f), texW - w, texH - h};
  }
};

TEST(CustomStamp, DefaultStrengthMovesOpaqueAlphaTo248) {
  Canvas c(16, 16);
  SmallBrush b(1, 1, 16, 16);
  // An opaque brush moves alpha by strength x 2.55 of the distance to the paint alpha: 255 - 255 x
  // 0.0255 = 248.4975, stored as 248.
  c.raster.stampCustom(5, 5, b.view, 0.01f, false, 0);
  EXPECT_EQ(c.alpha(5, 5), 248);
}

TEST(CustomStamp, IsMovedInsideTheTextureAndNeverOntoRowZero) {
  Canvas c(16, 16);
  SmallBrush b(4, 2, 16, 16);
  c.raster.stampCustom(2, 0, b.view, 1.0f, false, 0);  // strength 1: alpha straight to 0
  EXPECT_EQ(c.cellsWithAlpha(0),
            (std::set<Cell>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  Canvas right(16, 16);
  // The stamp would start at column 15 - 2 = 13 and is pulled back to 16 - 4 = 12, so it covers 12
  // to 15. The same half width is taken off the row, which gives 8 - 2 = 6.
  right.raster.stampCustom(15, 8, b.view, 1.0f, false, 0);
  const auto cells = right.cellsWithAlpha(0);
  EXPECT_TRUE(cells.count({15, 6}));
  EXPECT_TRUE(cells.count({12, 6}));
  EXPECT_FALSE(cells.count({11, 6}));
}

TEST(CustomStamp, ClampsInsteadOfWrapping) {
  struct Case {
    std::uint8_t start, paintAlpha, expected;
  };
  // Strength 1 with an opaque brush: factor 2.55 overshoots; wrapping would store the low
  // 8 bits (100 -> 254 gives 492 -> 236, 100 -> 0 gives -155 -> 101, 0 -> 200 gives 510 -> 254).
  for (Case k : {Case{100, 254, 255}, Case{100, 0, 0}, Case{0, 200, 255}}) {
    Canvas c(8, 8, k.start);
    SmallBrush b(1, 1, 8, 8);
    c.raster.stampCustom(3, 3, b.view, 1.0f, false, k.paintAlpha);
    EXPECT_EQ(c.alpha(3, 3), k.expected) << int(k.start) << " -> " << int(k.paintAlpha);
    // The count has to follow the clamped value: 100 -> 0 adds a transparent pixel, and 0 -> 200
    // starts with 64 of them and must end with 63.
    EXPECT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.pixels));
  }
}

TEST(CustomStamp, BrushLargerThanTheCanvasStaysInsideTheBuffer) {
  for (auto [x, y] : std::vector<Cell>{{0, 0}, {3, 3}, {7, 7}, {-20, 30}}) {
    Canvas c(8, 8);
    // Here the largest start positions are 8 - 20 = -12 and 8 - 12 = -4, so no position fits the
    // brush and both axes have to be cut at the canvas.
    SmallBrush b(20, 12, 8, 8);
    test::ReferenceMask ref = referenceOf(c);
    c.raster.stampCustom(x, y, b.view, 1.0f, false, 0);
    ref.drawCustomBrush(x, y, b.view, 1.0f, false, 0);
    EXPECT_EQ(c.pixels, ref.pixels);
    EXPECT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.pixels));
  }
}

TEST(CustomStamp, LockAreaOnlyLetsMarkedPixelsChange) {
  Canvas c(8, 8);
  SmallBrush b(3, 3, 8, 8);
  c.raster.stampCustom(4, 4, b.view, 1.0f, true, 0);
  EXPECT_TRUE(c.cellsWithAlpha(0).empty()) << "an all-zero lock mask locks everything";
  // The first byte of a pixel's four in the lock mask decides. The brush covers columns and rows 3
  // to 5, but just the marked pixel (4, 4) may change.
  c.lock[(4 * 8 + 4) * 4] = 1;
  c.raster.stampCustom(4, 4, b.view, 1.0f, true, 0);
  EXPECT_EQ(c.cellsWithAlpha(0), (std::set<Cell>{{4, 4}}));
}

TEST(Line, WalksFourConnectedCellsInOrder) {
  // A step changes one coordinate at a time, so a line has |dx| + |dy| + 1 cells: 5 + 2 + 1 = 8.
  EXPECT_EQ(walk(0, 0, 5, 2, 0),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}}));
  EXPECT_EQ(walk(3, 3, 3, 3, 0), (std::vector<Cell>{{3, 3}}));
  // With spacing 6 a line of one cell ends before its first stamp. A caller that needs the end
  // point painted has to stamp it itself.
  EXPECT_TRUE(walk(3, 3, 3, 3, 6).empty());
  EXPECT_EQ(walk(2, 5, 2, 2, 0), (std::vector<Cell>{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
}

TEST(Line, SpacingSixStampsEverySeventhCellFromTheSixth) {
  const auto cells = walk(100, 100, 200, 100, 6);
  ASSERT_EQ(cells.size(), 14u);  // cells 6, 13, ..., 97 of 101
  for (std::size_t i = 0; i < cells.size(); ++i)
    EXPECT_EQ(cells[i], Cell(106 + 7 * static_cast<int>(i), 100));
}

TEST(Grid, SnapsTowardZero) {
  struct Case {
    int value, grid, expected;
  };
  // Integer division drops the remainder toward zero, so -7 on a grid of 5 gives -5, not -10. A
  // grid of 0 gives 0 instead of dividing by it.
  for (Case k : {Case{-7, 5, -5}, Case{7, 5, 5}, Case{203, 8, 200}, Case{98, 8, 96}, Case{5, 0, 0},
                 Case{4, 5, 0}})
    EXPECT_EQ(snapToGrid(k.value, k.grid), k.expected) << k.value << "/" << k.grid;
}

TEST(Coverage, FormulaValues) {
  Canvas all(10, 10, 0), none(10, 10, 255), half(10, 10, 255);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 10; ++y)
      half.raster.drawPoint(static_cast<std::size_t>(y * 10 + x) * 4, {});
  // Coverage is 100 x (transparent - others) / total, so it runs from -100 to 100: with 6 of 16
  // pixels transparent it is 100 x (6 - 10) / 16 = -25. drawPoint takes a byte offset, hence the
  // factor 4, and the default colour has alpha 0.
  Canvas four(4, 4, 255);
  for (int p = 0; p < 6; ++p) four.raster.drawPoint(static_cast<std::size_t>(p) * 4, {});
  EXPECT_EQ(all.raster.coverage(), 100.0f);
  EXPECT_EQ(none.raster.coverage(), -100.0f);
  EXPECT_EQ(half.raster.coverage(), 0.0f);
  EXPECT_EQ(four.raster.coverage(), -25.0f);
}

TEST(Clearing, FillRestoreAndAlphaZeroKeepTheCount) {
  Canvas c(12, 12, 255, [](int x, int y) -> std::uint8_t { return (x + y) % 3 ? 90 : 0; });
  c.raster.clearAlpha();
  EXPECT_EQ(c.raster.coverage(), 100.0f);
  EXPECT_EQ(c.pixels[(3 * 12 + 5) * 4], 5) << "colour kept";
  c.raster.restoreImage();
  EXPECT_EQ(c.pixels, c.clear);
  EXPECT_EQ(c.raster.transparentCount(), MaskRaster::countTransparent(c.clear));
  c.raster.fill({1, 2, 3, 4});
  EXPECT_EQ(c.raster.coverage(), -100.0f);
  EXPECT_EQ(c.pixels[0], 1);
  // An offset must be the first byte of a pixel inside the buffer. The buffer's size is one past
  // the end and 2 is in the middle of a pixel; both are refused with false.
  EXPECT_FALSE(c.raster.drawPoint(c.pixels.size(), {}));
  EXPECT_FALSE(c.raster.drawPoint(2, {}));
}

// Sizes the owner got wrong used to be caught only by assert (and overrun without it).
TEST(Buffers, OfTheWrongSizeAreLoggedAndNeverOverrun) {
  eng::LogCapture log;
  Canvas c(8, 8);
  // 16 x 16 pixels need 1024 bytes and the buffers have 256. After the refusal the raster counts
  // as 0 x 0, so later stamps and points do nothing and coverage is 0 rather than a division by
  // zero.
  c.raster.reset(16, 16);
  EXPECT_EQ(log.count("MaskRaster: a buffer of 256 bytes is not 16 x 16 pixels"), 1);
  EXPECT_EQ(c.raster.width(), 0);
  const std::vector<std::uint8_t> before = c.pixels;
  c.raster.stampRound(4, 4, RoundBrush::ofRadius(3), 0);
  EXPECT_FALSE(c.raster.drawPoint(0, {}));
  EXPECT_EQ(c.raster.coverage(), 0.0f);
  EXPECT_EQ(c.pixels, before);

  Canvas d(8, 8, 0);
  // The pixel buffer still has the right size, so reset accepts the canvas; it is the operations
  // that read the image which must be skipped. Four of them follow, and together they may log one
  // line.
  d.clear.resize(16);  // an image smaller than the canvas
  d.raster.reset(8, 8);
  log.clear();
  const std::vector<std::uint8_t> blank = d.pixels;
  const std::vector<std::uint8_t> brush(4 * 4 * 4, 255);
  d.raster.stampRound(4, 4, RoundBrush::ofRadius(3), 255);
  d.raster.eraseWithImage(4, 4, RoundBrush::ofRadius(3));
  d.raster.stampCustom(4, 4, {brush.data(), 4, 4, 2, 4, 4}, 1.0f, false, 255);
  d.raster.restoreImage();
  EXPECT_EQ(d.pixels, blank);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("needs a clearing image of the canvas's size; skipped"));
  d.raster.stampRound(4, 4, RoundBrush::ofRadius(3), 7);  // painting a plain alpha still works
  EXPECT_EQ(d.alpha(4, 4), 7);
}

TEST(Dirty, CoversTheStampAndIsForgottenAfterTake) {
  Canvas c(64, 64);
  c.raster.takeDirty();
  c.raster.stampRound(10, 40, RoundBrush::ofRadius(4), 0);
  // The rectangle is half open: 10 - 4 = 6 is the first column and 10 + 4 = 14 is one past the
  // last, since offsets end at 3.
  EXPECT_EQ(c.raster.takeDirty(), (PixelRect{6, 36, 14, 44}));
  EXPECT_TRUE(c.raster.takeDirty().empty());
  // Only rows 62 and 63 are on the canvas. At dy = -7 the disc allows dx from -3 to 3, so the last
  // column is 5 and the rectangle ends at 6, not at 2 + 8 = 10.
  c.raster.stampRound(2, 70, RoundBrush::ofRadius(8), 0);
  EXPECT_EQ(c.raster.takeDirty(), (PixelRect{0, 62, 6, 64}));
}

// Thousands of random operations on the core and on the reference; after each one the buffers,
// the coverage values and the count must agree, and nothing outside the dirty rectangle may
// have changed since the last take.
TEST(Randomised, CoreMatchesTheReferenceAfterEveryStep) {
  // The fixed seed makes a failing step repeatable with the same standard library; the
  // distributions may draw other numbers with another one.
  std::mt19937 rng(1234);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto randomAlpha = [&]() -> std::uint8_t {
    // Half of the draws are 0 or 255, because these are the values that hide and reveal and so
    // move the transparent count.
    const int pick = uniform(0, 3);
    return pick == 0 ? 0 : pick == 1 ? 255 : static_cast<std::uint8_t>(uniform(0, 255));
  };
  auto clearPattern = [&](int seed) {
    return [seed](int x, int y) -> std::uint8_t {
      const int v = (x * 7 + y * 13 + seed) % 5;
      return v == 0 ? 0 : static_cast<std::uint8_t>(v * 60);
    };
  };
  Canvas c(37, 29, 255, clearPattern(0));
  test::ReferenceMask ref = referenceOf(c);
  std::vector<std::uint8_t> brushBytes(static_cast<std::size_t>(7 * 5 * 4));
  for (std::size_t k = 0; k < brushBytes.size(); ++k)
    brushBytes[k] = static_cast<std::uint8_t>(k % 4 == 3 ? (k * 37) % 256 : 0);
  RoundBrush brush = RoundBrush::ofRadius(3);
  std::vector<std::uint8_t> atTake = c.pixels;

  for (int step = 0; step < 4000; ++step) {
    const int w = c.raster.width(), h = c.raster.height();
    const int op = uniform(0, 99);
    const int x = uniform(-30, w + 30), y = uniform(-30, h + 30);
    if (op < 35) {
      const std::uint8_t a = randomAlpha();
      c.raster.stampRound(x, y, brush, a);
      ref.drawCircle(x, y, brush, a);
    } else if (op < 55) {
      const std::uint8_t a = randomAlpha();
      const int x1 = uniform(-10, w + 10), y1 = uniform(-10, h + 10), spacing = uniform(0, 7);
      walkLine(x, y, x1, y1, spacing,
               [&](int px, int py) { c.raster.stampRound(px, py, brush, a); });
      test::ReferenceMask::drawLine(x, y, x1, y1, spacing,
                                    [&](int px, int py) { ref.drawCircle(px, py, brush, a); });
    } else if (op < 70) {
      const int bw = uniform(1, 7), bh = uniform(1, 5);
      // The view is rebuilt from the current size, as a resize step changes it. Smaller brushes
      // read the front of the same 7 x 5 bytes, and on a narrow canvas the start limits go
      // negative.
      const CustomBrushView view{brushBytes.data(),
                                 bw,
                                 bh,
                                 static_cast<int>(static_cast<float>(bw) * 0.5f),
                                 w - bw,
                                 h - bh};
      // Strengths above 1 / 2.55, about 0.39, can overshoot the target alpha, so clamping is
      // exercised too.
      const float strength = std::uniform_real_distribution<float>(0.0f, 1.5f)(rng);
      const std::uint8_t a = randomAlpha();
      const bool locked = uniform(0, 4) == 0;
      c.raster.stampCustom(x, y, view, strength, locked, a);
      ref.drawCustomBrush(x, y, view, strength, locked, a);
    } else if (op < 75) {
      c.raster.eraseWithImage(x, y, brush);
      ref.eraseWithImage(x, y, brush);
    } else if (op < 80) {
      brush = uniform(0, 3) == 0
                  ? RoundBrush{uniform(0, 6), uniform(1, 12), uniform(0, 40), uniform(0, 150)}
                  : RoundBrush::ofRadius(uniform(1, 12));
    } else if (op < 83) {
      const eng::Color32 col{static_cast<std::uint8_t>(x), 9, 8, randomAlpha()};
      c.raster.fill(col);
      ref.fill(col);
    } else if (op < 86) {
      c.raster.restoreImage();
      ref.pixels = ref.clear;
    } else if (op < 89) {
      c.raster.clearAlpha();
      ref.clearAlpha();
    } else if (op < 92) {
      // The reference writes without a bounds check, so points outside the canvas are left out
      // here.
      if (x >= 0 && y >= 0 && x < w && y < h) {
        const eng::Color32 col{1, 2, 3, randomAlpha()};
        const auto k = static_cast<std::size_t>(y * w + x) * 4;
        c.raster.drawPoint(k, col);
        ref.pixels[k] = 1, ref.pixels[k + 1] = 2, ref.pixels[k + 2] = 3, ref.pixels[k + 3] = col.a;
      }
    } else if (op < 94) {
      // The lock mask has no part in the count or the dirty rectangle, so it may be edited without
      // telling the raster. The reference needs its own copy.
      for (std::size_t k = 0; k < c.lock.size(); k += 4) c.lock[k] = uniform(0, 1) ? 1 : 0;
      ref.lock = c.lock;
    } else if (op < 96) {
      c.resize(uniform(1, 60), uniform(1, 40), randomAlpha(), clearPattern(step));
      ref = referenceOf(c);
      atTake = c.pixels;  // the whole buffer is dirty now
    } else {
      c.raster.takeDirty();  // as an upload does
      atTake = c.pixels;
    }
    ASSERT_EQ(c.pixels, ref.pixels) << "step " << step << " op " << op;
    ASSERT_EQ(c.raster.coverage(), ref.coverage()) << "step " << step;
    const PixelRect d = c.raster.dirty();
    for (int py = 0; py < c.raster.height(); ++py)
      for (int px = 0; px < c.raster.width(); ++px) {
        // With an empty rectangle nothing is skipped, and the whole canvas must still equal the
        // copy made at the last take.
        if (px >= d.x0 && px < d.x1 && py >= d.y0 && py < d.y1) continue;
        const auto k = static_cast<std::size_t>(py * c.raster.width() + px) * 4;
        ASSERT_EQ(std::memcmp(&c.pixels[k], &atTake[k], 4), 0)
            << "step " << step << ": pixel " << px << "," << py
            << " changed outside the dirty rectangle";
      }
  }
}

}  // namespace
}  // namespace salon
