#include "engine/render/coverage.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

namespace eng {

namespace {

constexpr int kBands = 8;
constexpr int kMinBandRows = 16;
// A band is cut in two where at least this many columns in a row show nothing.
constexpr int kMinGap = 16;

// The largest rectangle under a histogram of column heights, for the rows ending at `y`.
void largestUnder(const std::vector<int>& heights, int y, long long& bestArea, PixelRect& best) {
  std::vector<std::pair<int, int>> stack;  // (start column, height), heights ascending
  const int w = static_cast<int>(heights.size());
  for (int x = 0; x <= w; ++x) {
    const int h = x < w ? heights[static_cast<std::size_t>(x)] : 0;
    int start = x;
    while (!stack.empty() && stack.back().second >= h) {
      const auto [s, sh] = stack.back();
      stack.pop_back();
      const long long area = static_cast<long long>(sh) * (x - s);
      if (area > bestArea) {
        bestArea = area;
        best = {s, y - sh + 1, x - s, sh};
      }
      start = s;
    }
    stack.emplace_back(start, h);
  }
}

// One texel in from every side that does not lie on the texture's edge: bilinear filtering
// there mixes in the neighbours outside the rectangle.
PixelRect inset(PixelRect r, int width, int height) {
  const int x0 = r.x > 0 ? r.x + 1 : 0, y0 = r.y > 0 ? r.y + 1 : 0;
  const int x1 = r.x + r.w < width ? r.x + r.w - 1 : width;
  const int y1 = r.y + r.h < height ? r.y + r.h - 1 : height;
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

// The rows y0 up to y1 of a `width` x `height` picture, as rectangles appended to `out`: one for
// each run of columns where any pixel shows, runs apart by at least kMinGap columns that show
// nothing, each cut to the rows where any of its pixels shows. The rows and columns on either
// side count too: filtering reaches one texel into them.
template <typename Alpha>
void addBand(const Alpha& alpha, int width, int height, int y0, int y1,
             std::vector<PixelRect>& out) {
  const int from = std::max(0, y0 - 1), to = std::min(height - 1, y1);
  std::vector<bool> shows(static_cast<std::size_t>(width), false);
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < width; ++x)
      if (alpha(x, y) != 0) shows[static_cast<std::size_t>(x)] = true;
  auto rowShows = [&](int y, int first, int last) {
    for (int x = first; x <= last; ++x)
      if (alpha(x, y) != 0) return true;
    return false;
  };
  for (int x = 0; x < width;) {
    if (!shows[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    const int first = x;
    int last = x;
    for (; x < width && x - last <= kMinGap; ++x)
      if (shows[static_cast<std::size_t>(x)]) last = x;
    int bottom = from, top = to;
    while (!rowShows(bottom, first, last)) ++bottom;
    while (!rowShows(top, first, last)) --top;
    const int x0 = std::max(0, first - 1), x1 = std::min(width, last + 2);
    const int r0 = std::max(y0, bottom - 1), r1 = std::min(y1, top + 2);
    const PixelRect run{x0, r0, x1 - x0, r1 - r0};
    if (!out.empty()) {
      PixelRect& prev = out.back();
      if (prev.x == run.x && prev.w == run.w && prev.y + prev.h == run.y) {
        prev.h += run.h;
        continue;
      }
    }
    out.push_back(run);
  }
}

}  // namespace

TextureCoverage TextureCoverage::measure(const std::uint8_t* rgba, int width, int height) {
  TextureCoverage c;
  if (width <= 0 || height <= 0) return c;
  auto alpha = [&](int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                3];
  };
  std::vector<int> heights(static_cast<std::size_t>(width), 0);
  long long bestArea = 0;
  PixelRect best;
  bool allOpaque = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t a = alpha(x, y);
      allOpaque = allOpaque && a == 255;
      int& h = heights[static_cast<std::size_t>(x)];
      h = a == 255 ? h + 1 : 0;
    }
    largestUnder(heights, y, bestArea, best);
  }
  if (allOpaque) {
    c.opaque = true;
    c.opaqueRect = {0, 0, width, height};
    c.visible = {c.opaqueRect};
    return c;
  }
  const PixelRect core = inset(best, width, height);
  // A sliver hides too little to be worth the renderer's time.
  if (static_cast<long long>(core.w) * core.h * 16 >= static_cast<long long>(width) * height)
    c.opaqueRect = core;

  const int bandRows = std::max(kMinBandRows, (height + kBands - 1) / kBands);
  for (int y0 = 0; y0 < height; y0 += bandRows)
    addBand(alpha, width, height, y0, std::min(height, y0 + bandRows), c.visible);
  return c;
}

}  // namespace eng

namespace eng {

namespace {

// The words of a line, read as a C++ stream reads them: whitespace between them, numbers in
// decimal with an optional sign ("+7", "-7"), each number ending where its digits do.
class Words {
 public:
  explicit Words(std::string_view text) : rest_(text) {}

  /// The next run of non-whitespace; empty at the end.
  std::string_view word() {
    skipSpace();
    const std::string_view w = rest_.substr(0, rest_.find_first_of(kSpace));
    rest_.remove_prefix(w.size());
    return w;
  }

  /// The next number; false when there is none or it does not fit.
  bool number(long& v) {
    skipSpace();
    if (rest_.starts_with('+')) {
      rest_.remove_prefix(1);
      if (rest_.starts_with('-')) return false;  // from_chars would take it
    }
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), v);
    if (error != std::errc()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return true;
  }

 private:
  static constexpr std::string_view kSpace = " \t\n\v\f\r";
  void skipSpace() { rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kSpace))); }
  std::string_view rest_;
};

}  // namespace

// "cover1 W H opaque x y w h n x y w h ...": the version, the size it was measured at, the
// opaque flag and rectangle, then the visible rectangles.
std::string TextureCoverage::encode(int width, int height) const {
  std::string out = "cover1 " + std::to_string(width) + ' ' + std::to_string(height);
  out += opaque ? " 1" : " 0";
  auto rect = [&](const PixelRect& r) {
    for (const int v : {r.x, r.y, r.w, r.h}) out += ' ' + std::to_string(v);
  };
  rect(opaqueRect);
  out += ' ' + std::to_string(visible.size());
  for (const PixelRect& r : visible) rect(r);
  return out;
}

std::optional<TextureCoverage> TextureCoverage::decode(std::string_view text, int width,
                                                       int height) {
  Words in{text};
  long w = 0, h = 0, flag = 0, count = 0;
  if (in.word() != "cover1" || !in.number(w) || !in.number(h) || !in.number(flag) || w != width ||
      h != height || (flag != 0 && flag != 1))
    return std::nullopt;
  // A rectangle inside the picture; an empty opaque rectangle is all zeros.
  auto rect = [&](PixelRect& r, bool mayBeEmpty) {
    long x = 0, y = 0, rw = 0, rh = 0;
    if (!in.number(x) || !in.number(y) || !in.number(rw) || !in.number(rh)) return false;
    if (mayBeEmpty && x == 0 && y == 0 && rw == 0 && rh == 0) return true;
    if (x < 0 || y < 0 || rw <= 0 || rh <= 0 || x + rw > width || y + rh > height) return false;
    r = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(rw), static_cast<int>(rh)};
    return true;
  };
  TextureCoverage c;
  c.opaque = flag == 1;
  const long most = kBands * (width / (kMinGap + 1) + 1);  // runs a band, bands a picture
  if (!rect(c.opaqueRect, true) || !in.number(count) || count < 0 || count > most)
    return std::nullopt;
  c.visible.resize(static_cast<std::size_t>(count));
  for (PixelRect& r : c.visible)
    if (!rect(r, false)) return std::nullopt;
  if (!in.word().empty()) return std::nullopt;
  return c;
}

}  // namespace eng
