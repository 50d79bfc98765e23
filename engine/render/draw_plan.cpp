#include "engine/render/draw_plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Cutting a piece around a cover that hides less than this share of the screen of it costs more
// draws than it saves fill (about 45 x 45 pixels of a 1080 x 1920 screen).
constexpr float kMinCutShare = 1.0f / 1024.0f;
constexpr std::size_t kMaxPiecesPerQuad = 48;
constexpr std::size_t kMaxCovers = 32;
constexpr float kEpsilon = 1e-3f;

// An axis-aligned rectangle, in screen pixels or in texels.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  float area() const { return empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
  bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
};

Box meet(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// `piece` without `hole`, as up to four rectangles appended to `out`.
void subtract(const Box& piece, const Box& hole, std::vector<Box>& out) {
  const Box cut = meet(piece, hole);
  if (cut.empty()) {
    out.push_back(piece);
    return;
  }
  const Box parts[4] = {{piece.x0, piece.y0, piece.x1, cut.y0},
                        {piece.x0, cut.y1, piece.x1, piece.y1},
                        {piece.x0, cut.y0, cut.x0, cut.y1},
                        {cut.x1, cut.y0, piece.x1, cut.y1}};
  for (const Box& p : parts)
    if (!p.empty()) out.push_back(p);
}

// A quad as the renderers make it, with its texture mapped linearly onto a parallelogram:
// texel (tx, ty) lies at at(tx, ty). Texel x runs from corner 0 to corner 1, y from 0 to 3.
struct Quad {
  const DrawVertex* v[4];
  Texture* texture = nullptr;
  bool upright = false;  // a rectangle with its sides along the screen's axes
  bool linear = false;   // textured, a parallelogram with the texture laid straight along it
  float tx0 = 0, tx1 = 1, ty0 = 0, ty1 = 1;

  Quad(const DrawList& list, const DrawList::Batch& b, std::uint32_t first) : texture(b.texture) {
    const auto& idx = list.indices();
    const auto& verts = list.vertices();
    const std::uint32_t corner[4] = {idx[first], idx[first + 1], idx[first + 2], idx[first + 5]};
    for (int i = 0; i < 4; ++i) v[i] = &verts[corner[i]];
    const glm::vec2 p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position,
                    p3 = v[3]->position;
    const bool parallelogram = glm::length(p2 - (p1 + p3 - p0)) < kEpsilon;
    const bool straight = v[0]->uv.y == v[1]->uv.y && v[0]->uv.x == v[3]->uv.x &&
                          v[0]->uv.x != v[1]->uv.x && v[0]->uv.y != v[3]->uv.y;
    linear = texture && parallelogram && straight;
    upright = parallelogram && std::abs(p1.y - p0.y) < kEpsilon &&
              std::abs(p3.x - p0.x) < kEpsilon && p1.x != p0.x && p3.y != p0.y;
    if (!linear) return;
    const auto tw = static_cast<float>(texture->width()),
               th = static_cast<float>(texture->height());
    tx0 = v[0]->uv.x * tw;
    tx1 = v[1]->uv.x * tw;
    ty0 = v[0]->uv.y * th;
    ty1 = v[3]->uv.y * th;
  }

  Color32 color() const { return v[0]->color; }
  Box texels() const {
    return {std::min(tx0, tx1), std::min(ty0, ty1), std::max(tx0, tx1), std::max(ty0, ty1)};
  }
  float s(float tx) const { return (tx - tx0) / (tx1 - tx0); }
  float t(float ty) const { return (ty - ty0) / (ty1 - ty0); }
  glm::vec2 at(float tx, float ty) const {
    const float a = s(tx), b = t(ty);
    const glm::vec2 p0 = v[0]->position;
    if (upright)  // exact on the quad's own edges
      return {std::lerp(p0.x, v[1]->position.x, a), std::lerp(p0.y, v[3]->position.y, b)};
    return p0 + a * (v[1]->position - p0) + b * (v[3]->position - p0);
  }
  glm::vec2 uvAt(float tx, float ty) const {
    return {std::lerp(v[0]->uv.x, v[1]->uv.x, s(tx)), std::lerp(v[0]->uv.y, v[3]->uv.y, t(ty))};
  }
  // Screen pixels per texel along the texture's x and y (linear quads, turned or not).
  float scaleX() const {
    return glm::length(v[1]->position - v[0]->position) / std::abs(tx1 - tx0);
  }
  float scaleY() const {
    return glm::length(v[3]->position - v[0]->position) / std::abs(ty1 - ty0);
  }

  // A screen rectangle in texels, cut inward to whole texels (upright quads).
  Box texelsInside(const Box& screen) const {
    auto tx = [&](float x) {
      return tx0 + (x - v[0]->position.x) / (v[1]->position.x - v[0]->position.x) * (tx1 - tx0);
    };
    auto ty = [&](float y) {
      return ty0 + (y - v[0]->position.y) / (v[3]->position.y - v[0]->position.y) * (ty1 - ty0);
    };
    const float a = tx(screen.x0), b = tx(screen.x1), c = ty(screen.y0), d = ty(screen.y1);
    return {std::ceil(std::min(a, b) - kEpsilon), std::ceil(std::min(c, d) - kEpsilon),
            std::floor(std::max(a, b) + kEpsilon), std::floor(std::max(c, d) + kEpsilon)};
  }
  // A texel rectangle on the screen, cut inward to whole pixels (upright quads).
  Box pixelsInside(const Box& texels) const {
    const glm::vec2 a = at(texels.x0, texels.y0), b = at(texels.x1, texels.y1);
    return {std::ceil(std::min(a.x, b.x) - kEpsilon), std::ceil(std::min(a.y, b.y) - kEpsilon),
            std::floor(std::max(a.x, b.x) + kEpsilon), std::floor(std::max(a.y, b.y) + kEpsilon)};
  }
  // Texels one to one on whole pixels, those of the picture or (`step` 2) of its half-size
  // copy: point sampling gives what filtering would.
  bool pixelExact(int step) const {
    if (!linear || !upright) return false;
    if (step > 1 && (texture->width() % step != 0 || texture->height() % step != 0)) return false;
    auto whole = [](float f) { return std::abs(f - std::round(f)) < kEpsilon; };
    const auto s = static_cast<float>(step);
    const glm::vec2 corner = at(std::floor(texels().x0 / s) * s, std::floor(texels().y0 / s) * s);
    return std::abs(scaleX() * s - 1.0f) < 1e-4f && std::abs(scaleY() * s - 1.0f) < 1e-4f &&
           whole(corner.x) && whole(corner.y);
  }
};

// One unit of the input: a quad of a quad batch, or a whole batch of other triangles.
struct Unit {
  Unit(const DrawList::Batch& b, std::uint32_t firstIndex, bool isQuad)
      : batch(&b), first(firstIndex), quad(isQuad) {}
  const DrawList::Batch* batch;
  std::uint32_t first;  // the first index of the quad, or of the batch
  bool quad;
  bool drawn = true;
  bool whole = true;  // drawn as it came; else as `pieces` (texel rectangles of the quad)
  std::vector<Box> pieces;
  DrawStyle style;
};

// The screen box of `count` indices from `first`; `anyAlpha` tells whether any vertex shows.
Box screenBox(const DrawList& list, std::uint32_t first, std::uint32_t count, bool& anyAlpha) {
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  anyAlpha = false;
  for (std::uint32_t i = first; i < first + count; ++i) {
    const DrawVertex& v = list.vertices()[list.indices()[i]];
    box = {std::min(box.x0, v.position.x), std::min(box.y0, v.position.y),
           std::max(box.x1, v.position.x), std::max(box.y1, v.position.y)};
    anyAlpha = anyAlpha || v.color.a != 0;
  }
  return box;
}

// The quad's texels cut to the picture's visible rectangles (all of them without a coverage).
std::vector<Box> visiblePieces(const Quad& q, const TextureCoverage* cov) {
  const Box all = q.texels();
  if (!cov) return {all};
  std::vector<Box> pieces;
  for (const PixelRect& r : cov->visible) {
    const Box band = meet(all, {float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)});
    if (!band.empty()) pieces.push_back(band);
  }
  return pieces;
}

// A turned quad's texels cut to the picture's visible rectangles, where that saves enough: each
// is cut again at the sides of all the others, so that pieces meet only corner to corner. A
// corner in the middle of another piece's turned edge would not land exactly on it, and the
// rasteriser could then draw a pixel there twice or not at all. The rectangles must keep clear
// of the quad's edges, where a piece's side would not follow the quad's own edge exactly either:
// the margin there is transparent, so whatever falls on either side of it does not show. Empty:
// it stays whole.
std::vector<Box> turnedPieces(const Quad& q, const TextureCoverage& cov, const Box& screen) {
  const Box all = q.texels();
  const std::vector<Box> shows = visiblePieces(q, &cov);
  float shown = 0.0f;
  std::vector<float> sides;
  for (const Box& b : shows) {
    if (b.x0 <= all.x0 || b.y0 <= all.y0 || b.x1 >= all.x1 || b.y1 >= all.y1) return {};
    shown += b.area();
    sides.insert(sides.end(), {b.x0, b.x1});
  }
  if ((all.area() - shown) * q.scaleX() * q.scaleY() < kMinCutShare * screen.area()) return {};
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  std::vector<Box> pieces;
  for (const Box& b : shows)
    for (auto x = std::lower_bound(sides.begin(), sides.end(), b.x0); *x < b.x1; ++x)
      pieces.push_back({*x, b.y0, *(x + 1), b.y1});
  return pieces;
}

// Cuts the pieces of an upright quad around the covers (screen rectangles hidden by what is drawn
// later), where a cut saves enough.
void cutAround(const Quad& q, const std::vector<Box>& covers, const Box& screen,
               std::vector<Box>& pieces) {
  const float pixelsPerTexel = q.scaleX() * q.scaleY();
  std::vector<Box> next;
  for (const Box& cover : covers) {
    const Box hole = q.texelsInside(cover);
    next.clear();
    for (const Box& p : pieces) {
      if (meet(p, hole).area() * pixelsPerTexel < kMinCutShare * screen.area() ||
          pieces.size() + next.size() + 3 > kMaxPiecesPerQuad)
        next.push_back(p);
      else
        subtract(p, hole, next);
    }
    pieces.swap(next);
  }
}

// Decides one quad, given the opaque covers of everything drawn after it; adds its own cover.
void planQuad(const DrawList& in, Unit& u, const Box& screen, std::vector<Box>& covers,
              const PlanOptions& options) {
  const Quad q(in, *u.batch, u.first);
  const TextureCoverage* cov = q.texture ? q.texture->coverage() : nullptr;
  const bool full = q.color().a == 255;
  if (cov && cov->visible.empty()) {
    u.drawn = false;
    return;
  }
  u.style.opaque = options.unblended && full && (q.texture ? cov && cov->opaque : true);
  u.style.nearest = q.pixelExact(1);
  u.style.nearestHalved = q.pixelExact(2);
  if (options.cut && q.linear && q.upright) {
    u.pieces = visiblePieces(q, cov);
    cutAround(q, covers, screen, u.pieces);
    u.whole = false;
    u.drawn = !u.pieces.empty();
  } else if (options.cut && q.linear && cov) {
    u.pieces = turnedPieces(q, *cov, screen);
    u.whole = u.pieces.empty();
  }
  if (!options.hide || !u.drawn || !full || !q.upright || covers.size() >= kMaxCovers) return;
  Box hides;
  if (!q.texture) {
    const glm::vec2 a = q.v[0]->position, b = q.v[2]->position;
    hides = {std::ceil(std::min(a.x, b.x)), std::ceil(std::min(a.y, b.y)),
             std::floor(std::max(a.x, b.x)), std::floor(std::max(a.y, b.y))};
  } else if (cov && !cov->opaqueRect.empty()) {
    const PixelRect& r = cov->opaqueRect;
    hides = q.pixelsInside(
        meet(q.texels(), {float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)}));
  }
  hides = meet(hides, screen);
  if (!hides.empty()) covers.push_back(hides);
}

void emit(const DrawList& in, const Unit& u, DrawList& out) {
  const DrawList::Batch& b = *u.batch;
  if (!u.quad) {
    std::vector<DrawVertex> verts;
    std::vector<std::uint32_t> idx;
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
      idx.push_back(static_cast<std::uint32_t>(verts.size()));
      verts.push_back(in.vertices()[in.indices()[i]]);
    }
    out.add(b.texture, verts.data(), static_cast<std::uint32_t>(verts.size()), idx.data(),
            static_cast<std::uint32_t>(idx.size()));
    return;
  }
  const Quad q(in, b, u.first);
  if (u.whole) {
    const glm::vec2 corners[4] = {q.v[0]->position, q.v[1]->position, q.v[2]->position,
                                  q.v[3]->position};
    const glm::vec2 uvs[4] = {q.v[0]->uv, q.v[1]->uv, q.v[2]->uv, q.v[3]->uv};
    out.addQuad(b.texture, corners, uvs, q.color(), u.style);
    return;
  }
  for (const Box& p : u.pieces) {
    // Corner 0 keeps the side that corner 0 of the quad is on, so nothing is mirrored.
    const float xa = q.tx1 > q.tx0 ? p.x0 : p.x1, xb = q.tx1 > q.tx0 ? p.x1 : p.x0;
    const float ya = q.ty1 > q.ty0 ? p.y0 : p.y1, yb = q.ty1 > q.ty0 ? p.y1 : p.y0;
    const glm::vec2 corners[4] = {q.at(xa, ya), q.at(xb, ya), q.at(xb, yb), q.at(xa, yb)};
    const glm::vec2 uvs[4] = {q.uvAt(xa, ya), q.uvAt(xb, ya), q.uvAt(xb, yb), q.uvAt(xa, yb)};
    out.addQuad(b.texture, corners, uvs, q.color(), u.style);
  }
}

}  // namespace

void planFrame(const DrawList& in, int width, int height, DrawPlan& out, PlanOptions options,
               std::size_t first, std::size_t last) {
  out.list.clear();
  out.list.worldToWindow = in.worldToWindow;
  const Box screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  std::vector<Unit> units;
  last = std::min(last, in.batches().size());
  for (std::size_t k = first; k < last; ++k) {
    const DrawList::Batch& b = in.batches()[k];
    if (!b.quads) {
      units.emplace_back(b, b.firstIndex, false);
      continue;
    }
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6)
      units.emplace_back(b, i, true);
  }
  std::vector<Box> covers;  // opaque parts of what is drawn later, on the screen
  for (auto u = units.rbegin(); u != units.rend(); ++u) {
    bool anyAlpha = false;
    const Box box =
        meet(screenBox(in, u->first, u->quad ? 6 : u->batch->indexCount, anyAlpha), screen);
    u->drawn =
        anyAlpha && !box.empty() &&
        std::none_of(covers.begin(), covers.end(), [&](const Box& c) { return c.contains(box); });
    if (u->drawn && u->quad) planQuad(in, *u, screen, covers, options);
  }
  out.clear =
      std::none_of(covers.begin(), covers.end(), [&](const Box& c) { return c.contains(screen); });
  for (const Unit& u : units)
    if (u.drawn) emit(in, u, out.list);
}

}  // namespace eng
