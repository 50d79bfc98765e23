/*
 * Collects triangles into one vertex array, one index array and a list of batches that each cover
 * a contiguous run of indices. add() and addQuad() both go through append(), so paint order is the
 * order of the calls. The two free functions stand apart from the list and keep no state.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

void DrawList::add(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
                   const std::uint32_t* indices, std::uint32_t indexCount) {
  append(texture, vertices, vertexCount, indices, indexCount, false, {});
}

// Only the last batch can grow: joining an earlier one would change what is painted over what.
// `quad` must match too, because planFrame() walks quad batches six indices at a time.
void DrawList::append(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
                      const std::uint32_t* indices, std::uint32_t indexCount, bool quad,
                      DrawStyle style) {
  // Taken before the insert: with 8 vertices stored, a quad's 0 1 2 0 2 3 becomes 8 9 10 8 10 11.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().quads != quad ||
      !(batches_.back().style == style))
    batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0, quad, style});
  for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batches_.back().indexCount += indexCount;
}

void DrawList::addQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                       Color32 color, DrawStyle style) {
  const DrawVertex v[4] = {{corners[0], color, uvs[0]},
                           {corners[1], color, uvs[1]},
                           {corners[2], color, uvs[2]},
                           {corners[3], color, uvs[3]}};
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  append(texture, v, 4, kQuad, 6, true, style);
}

// There is no divide by w, so worldToWindow has to be affine.
glm::vec2 DrawList::project(glm::vec3 world) const {
  const glm::vec4 p = worldToWindow * glm::vec4(world, 1.0f);
  return {p.x, p.y};
}

// worldToWindow is left as it was.
void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// On a 10 x 10 screen the triangle (0,0), (20,0), (0,20) is clipped to the full square and gives
// 100, not its own area of 200. A triangle wholly outside leaves no points and gives 0.
double coveredPixels(glm::vec2 a, glm::vec2 b, glm::vec2 c, int width, int height) {
  // Sutherland-Hodgman against the four screen edges, then the shoelace formula.
  std::vector<glm::dvec2> poly{a, b, c}, next;
  const double w = width, h = height;
  auto clip = [&](auto inside, auto cross) {
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const glm::dvec2 p = poly[i], q = poly[(i + 1) % poly.size()];
      if (inside(p)) next.push_back(p);
      // The ends lie on different sides here, so the divisor in `cross` is not zero.
      if (inside(p) != inside(q)) next.push_back(cross(p, q));
    }
    poly.swap(next);
  };
  auto atX = [](double x) {
    return [x](glm::dvec2 p, glm::dvec2 q) { return p + (q - p) * ((x - p.x) / (q.x - p.x)); };
  };
  auto atY = [](double y) {
    return [y](glm::dvec2 p, glm::dvec2 q) { return p + (q - p) * ((y - p.y) / (q.y - p.y)); };
  };
  clip([](glm::dvec2 p) { return p.x >= 0.0; }, atX(0.0));
  clip([w](glm::dvec2 p) { return p.x <= w; }, atX(w));
  clip([](glm::dvec2 p) { return p.y >= 0.0; }, atY(0.0));
  clip([h](glm::dvec2 p) { return p.y <= h; }, atY(h));
  double twice = 0.0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::dvec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  // The sum's sign depends on the winding, hence the absolute value.
  return std::abs(twice) * 0.5;
}

Color32 toColor32(const Color& c) {
  auto byte = [](float v) {
    // Clamping comes first, as a value past 255 would wrap in the byte; 0.5 gives 127.5, rounded
    // to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

}  // namespace eng
